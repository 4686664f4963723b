package android.app;

// Only so that the store's getSingleton(Activity) signature resolves off a device.
public class Activity {}
