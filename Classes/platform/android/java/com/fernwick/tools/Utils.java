package com.fernwick.tools;

import com.fernwick.standin.CallLog;
import java.util.HashMap;
import java.util.Map;
import java.util.TreeMap;
import java.util.UUID;

// The device utilities of the application's Java side: version, network state, mail,
// web pages, clipboard, analytics and crash-report keys. Off a device it records every
// call; tests set what it answers.
public final class Utils {
    public static String versionName = "1.4.2";
    public static int versionCode = 10402;
    public static boolean dataConnected = true;

    private Utils() {}

    public static String getAppVersionName() { CallLog.record("getAppVersionName"); return versionName; }
    public static int getAppVersionCode() { CallLog.record("getAppVersionCode"); return versionCode; }
    public static void rateTheGame() { CallLog.record("rateTheGame"); }
    public static void sendEmail(String to, String subject, String body) { CallLog.record("sendEmail", to, subject, body); }
    public static void openWebUrl(String url) { CallLog.record("openWebUrl", url); }
    public static void copyClipboard(String text) { CallLog.record("copyClipboard", text); }
    // A fresh identifier at every call, never a device id.
    public static String getUDID() { CallLog.record("getUDID"); return UUID.randomUUID().toString(); }
    public static boolean isDataConnected() { CallLog.record("isDataConnected"); return dataConnected; }
    public static void flurryLogEvent(String name) { CallLog.record("flurryLogEvent", name); }

    // Parameters are written sorted by key with the Java type of each value, so a test
    // sees exactly what crossed.
    public static void flurryLogEvent(String name, HashMap<String, Object> parameters) {
        StringBuilder text = new StringBuilder("{");
        for (Map.Entry<String, Object> entry : new TreeMap<>(parameters).entrySet()) {
            if (text.length() > 1) text.append(", ");
            Object value = entry.getValue();
            text.append(entry.getKey()).append('=').append(value).append(':').append(value.getClass().getSimpleName());
        }
        CallLog.record("flurryLogEvent", name, text.append('}'));
    }

    public static void showYoutubeVideo(String videoId) { CallLog.record("showYoutubeVideo", videoId); }
    public static void crashlyticSetString(String key, String value) { CallLog.record("crashlyticSetString", key, value); }
    public static void crashlyticSetInt(String key, int value) { CallLog.record("crashlyticSetInt", key, value); }
}
