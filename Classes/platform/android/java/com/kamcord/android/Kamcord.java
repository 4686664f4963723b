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
    public static void setVideoTitle(byte[] utf8) {
        CallLog.record("setVideoTitle", new String(utf8, StandardCharsets.UTF_8));
    }
    public static void showView() { CallLog.record("showView"); }
    public static void showWatchView() { CallLog.record("showWatchView"); }
}
