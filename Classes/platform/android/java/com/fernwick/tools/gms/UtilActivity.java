package com.fernwick.tools.gms;

// The games service's activity: it reports the result of each sign-in to the game.
public class UtilActivity {
    public native void nativeOnSignInSucceeded();
    public native void nativeOnSignInFailed();
}
