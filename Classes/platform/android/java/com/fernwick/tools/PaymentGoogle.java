package com.fernwick.tools;

import android.app.Activity;
import com.fernwick.standin.CallLog;
import java.util.ArrayList;
import java.util.List;

// The store billing of the application's Java side, as a scriptable store. Requests are
// recorded and kept pending; tests answer them through the answer* methods, on the
// calling thread or from a thread of their own (answerOnThread), as the store library
// would. Bought purchases stay owned until consumed, so a query after a restart finds
// them again.
public final class PaymentGoogle {
    public static boolean refuseRequests = false;
    public static boolean answerOnThread = false;
    public static boolean consumeSucceeds = true;
    // Queries are answered at once with the owned purchases and the end marker.
    public static boolean answerQueriesFromOwned = false;

    private static PaymentGoogle singleton;
    private static final List<String[]> owned = new ArrayList<>();
    private static final List<Thread> answering = new ArrayList<>();
    private static long purchaseHandle, productListHandle, queryHandle, readyTarget;

    private static native void nativeOnPurchaseComplete(long handle, String productId, String receipt, String token,
                                                        String unused, String signature);
    private static native void nativeOnPurchaseFailed(long handle, String message);
    private static native void nativePurchaseQueryResponse(long handle, String productId, String receipt, String token,
                                                           String unused, String signature);
    private static native void nativeProductListQueryResponse(long handle, String[][] rows);
    private static native void nativeOnReadyStatus(long handle, boolean ready);

    private PaymentGoogle() {}

    public static synchronized PaymentGoogle getSingleton(Activity activity) {
        CallLog.record("getSingleton", activity);
        if (singleton == null) singleton = new PaymentGoogle();
        return singleton;
    }

    public boolean doCheckReady(long handle) {
        CallLog.record("doCheckReady", handle == 0 ? "clear" : "set");
        readyTarget = handle;
        return true;
    }

    public boolean doPurchase(String productId, String developerPayload, long handle) {
        CallLog.record("doPurchase", productId, developerPayload);
        if (refuseRequests) return false;
        purchaseHandle = handle;
        return true;
    }

    public boolean doQueryPurchases(long handle) {
        CallLog.record("doQueryPurchases");
        if (refuseRequests) return false;
        queryHandle = handle;
        if (answerQueriesFromOwned) answerQueryFromOwned(handle);
        return true;
    }

    public boolean doQueryProductList(String[] productIds, long handle) {
        CallLog.record("doQueryProductList", String.join(",", productIds));
        if (refuseRequests) return false;
        productListHandle = handle;
        return true;
    }

    public boolean doConsume(String token) {
        CallLog.record("doConsume", token);
        if (!consumeSucceeds) return false;
        synchronized (owned) {
            owned.removeIf(purchase -> purchase[2].equals(token));
        }
        return true;
    }

    // ---- the test's side ----

    public static void reset() {
        refuseRequests = answerOnThread = answerQueriesFromOwned = false;
        consumeSucceeds = true;
        purchaseHandle = productListHandle = queryHandle = readyTarget = 0;
        synchronized (owned) { owned.clear(); }
    }

    public static long purchaseHandle() { return purchaseHandle; }
    public static long productListHandle() { return productListHandle; }
    public static long queryHandle() { return queryHandle; }
    public static int ownedCount() { synchronized (owned) { return owned.size(); } }

    public static void answerProductList(long handle, String[][] rows) {
        answer(() -> nativeProductListQueryResponse(handle, rows));
    }

    public static void answerPurchase(long handle, String productId, String receipt, String token, String signature) {
        synchronized (owned) { owned.add(new String[] {productId, receipt, token, "", signature}); }
        answer(() -> nativeOnPurchaseComplete(handle, productId, receipt, token, "", signature));
    }

    public static void answerPurchaseFailed(long handle, String message) {
        answer(() -> nativeOnPurchaseFailed(handle, message));
    }

    // One native call per row: data rows, then an end marker (second text null) or a
    // failure (first text null).
    public static void answerQuery(long handle, String[][] rows) {
        answer(() -> {
            for (String[] row : rows) nativePurchaseQueryResponse(handle, row[0], row[1], row[2], row[3], row[4]);
        });
    }

    public static void answerQueryFromOwned(long handle) {
        List<String[]> rows = new ArrayList<>();
        synchronized (owned) { rows.addAll(owned); }
        rows.add(new String[] {"", null, null, null, null});
        answerQuery(handle, rows.toArray(new String[0][]));
    }

    public static void sendReadyStatus(boolean ready) {
        answer(() -> nativeOnReadyStatus(readyTarget, ready));
    }

    // Waits until every answer sent from a thread has been handed to the game.
    public static void awaitAnswers() throws InterruptedException {
        List<Thread> threads;
        synchronized (answering) {
            threads = new ArrayList<>(answering);
            answering.clear();
        }
        for (Thread thread : threads) thread.join();
    }

    private static void answer(Runnable call) {
        if (!answerOnThread) {
            call.run();
            return;
        }
        Thread thread = new Thread(call, "store-answer");
        synchronized (answering) { answering.add(thread); }
        thread.start();
    }
}
