package com.fernwick.tools.gms;

import com.fernwick.standin.CallLog;

// The games service (sign-in, scores, leaderboards, player id). A sign-in is answered
// from a thread of its own, as the service's activity would, through the natives of
// UtilActivity.
public final class NativeUtils {
    public static boolean signedIn = false;
    public static boolean signInSucceeds = true;
    public static String playerId = "g07734-player";
    // The service is not there: a sign-in can't even be asked for.
    public static boolean unavailable = false;
    private static Thread answering;

    private NativeUtils() {}

    public static boolean isSignedIn() { CallLog.record("isSignedIn"); return signedIn; }

    public static void gameServicesSignIn() {
        CallLog.record("gameServicesSignIn");
        if (unavailable) throw new IllegalStateException("games service unavailable");
        final boolean succeeds = signInSucceeds;
        answering = new Thread(() -> {
            UtilActivity activity = new UtilActivity();
            signedIn = succeeds;
            if (succeeds) activity.nativeOnSignInSucceeded(); else activity.nativeOnSignInFailed();
        });
        answering.start();
    }

    // Waits for the sign-in answer to have been handed to the game.
    public static void awaitAnswer() throws InterruptedException {
        if (answering != null) answering.join();
        answering = null;
    }

    public static void gameServicesSignOut() { CallLog.record("gameServicesSignOut"); signedIn = false; }
    public static void submitScore(String leaderboardId, long score) { CallLog.record("submitScore", leaderboardId, score); }
    public static void unlockAchievement(String achievementId) { CallLog.record("unlockAchievement", achievementId); }
    public static void incrementAchievement(String achievementId, int steps) { CallLog.record("incrementAchievement", achievementId, steps); }
    public static void showAchievements() { CallLog.record("showAchievements"); }
    public static void showLeaderboards() { CallLog.record("showLeaderboards"); }
    public static void showLeaderboard(String leaderboardId) { CallLog.record("showLeaderboard", leaderboardId); }
    public static String getPlayerId() { CallLog.record("getPlayerId"); return signedIn ? playerId : null; }
}
