package com.fernwick.quellmoor;

// The game's host activity: it hands the expansion file's path to the game, and its onPause
// and onResume tell the game that it leaves the screen and comes back.
public class AppActivity {
    public static native void nativeSetObbPath(String path);
    public static native void nativeOnPause();
    public static native void nativeOnResume();
}
