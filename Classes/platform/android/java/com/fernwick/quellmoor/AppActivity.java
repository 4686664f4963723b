package com.fernwick.quellmoor;

// The game's host activity: it hands the expansion file's path to the game.
public class AppActivity {
    public static native void nativeSetObbPath(String path);
}
