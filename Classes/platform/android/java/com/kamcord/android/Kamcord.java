package com.kamcord.android;

import com.fernwick.standin.CallLog;
import java.nio.charset.StandardCharsets;

// The gameplay-recording service: records what it is asked and keeps the paused state.
public final class Kamcord {
    private static boolean paused = false;

    private Kamcord() {}

    public static void startRecording() { CallLog.record("startRecording"); paused = false; }
    public static void stopRecording() { CallLog.record("stopRecording"); }
    public static void pause() { CallLog.record("pause"); paused = true; }
    public static void resume() { CallLog.record("resume"); paused = false; }
    public static boolean isPaused() { return paused; }
    public static void setVideoTitle(byte[] utf8) { record("setVideoTitle", utf8); }
    public static void setFacebookDescription(byte[] utf8) { record("setFacebookDescription", utf8); }
    public static void setYouTubeSettings(byte[] description, byte[] tags) {
        CallLog.record("setYouTubeSettings", text(description), text(tags));
    }
    public static void setTwitterDescription(byte[] utf8) { record("setTwitterDescription", utf8); }
    public static void setDefaultEmailSubject(byte[] utf8) { record("setDefaultEmailSubject", utf8); }
    public static void setDefaultEmailBody(byte[] utf8) { record("setDefaultEmailBody", utf8); }
    public static void showVideoWithVideoID(String videoId) { CallLog.record("showVideoWithVideoID", videoId); }
    public static void showView() { CallLog.record("showView"); }
    public static void showWatchView() { CallLog.record("showWatchView"); }

    private static String text(byte[] utf8) { return new String(utf8, StandardCharsets.UTF_8); }
    private static void record(String method, byte[] utf8) { CallLog.record(method, text(utf8)); }
}
