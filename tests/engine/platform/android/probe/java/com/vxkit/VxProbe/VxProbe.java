package com.vxkit.VxProbe;

import com.vxkit.VxActivity.IVxKitCallback;
import com.vxkit.VxActivity.VxKitThread;

/** A test class of the plug-in's kind: echoes, failures, and one call-back method per callback shape. */
public final class VxProbe {
    public static final int VERSION = 7;
    public static String NAME = "probe";

    private VxProbe() {}

    public static void VxProbeShape1(IVxKitCallback callback) {
        VxKitThread.post(() -> callback.OnCallback());
    }

    public static void VxProbeShape2(IVxKitCallback callback, String message) {
        VxKitThread.post(() -> callback.OnCallback(message));
    }

    public static void VxProbeShape3(IVxKitCallback callback, String messageString, boolean messageBool) {
        VxKitThread.post(() -> callback.OnCallback(messageString, messageBool));
    }

    public static void VxProbeShape4(IVxKitCallback callback, String messageString, int messageInt) {
        VxKitThread.post(() -> callback.OnCallback(messageString, messageInt));
    }

    public static void VxProbeShape5(IVxKitCallback callback, String messageString1, String messageString2) {
        VxKitThread.post(() -> callback.OnCallback(messageString1, messageString2));
    }

    public static void VxProbeShape6(IVxKitCallback callback, String messageString1, String messageString2, boolean messageBool1, boolean messageBool2) {
        VxKitThread.post(() -> callback.OnCallback(messageString1, messageString2, messageBool1, messageBool2));
    }

    public static void VxProbeShape7(IVxKitCallback callback, boolean messageBool) {
        VxKitThread.post(() -> callback.OnCallback(messageBool));
    }

    public static void VxProbeShape8(IVxKitCallback callback, int messageInt) {
        VxKitThread.post(() -> callback.OnCallback(messageInt));
    }

    public static void VxProbeShape9(IVxKitCallback callback, String messageString1, String messageString2, String messageString3, int messageInt) {
        VxKitThread.post(() -> callback.OnCallback(messageString1, messageString2, messageString3, messageInt));
    }

    public static void VxProbeShape10(IVxKitCallback callback, String messageString1, String messageString2, int messageInt) {
        VxKitThread.post(() -> callback.OnCallback(messageString1, messageString2, messageInt));
    }

    public static void VxProbeShape11(IVxKitCallback callback, String messageString1, String messageString2, int messageInt1, int messageInt2) {
        VxKitThread.post(() -> callback.OnCallback(messageString1, messageString2, messageInt1, messageInt2));
    }

    public static void VxProbeShape12(IVxKitCallback callback, int messageInt, boolean messageBool) {
        VxKitThread.post(() -> callback.OnCallback(messageInt, messageBool));
    }

    public static void VxProbeShape13(IVxKitCallback callback, String[] messageStringArray) {
        VxKitThread.post(() -> callback.OnCallback(messageStringArray));
    }

    public static void VxProbeShape14(IVxKitCallback callback, int v1, String v2, String v3) {
        VxKitThread.post(() -> callback.OnCallback(v1, v2, v3));
    }

    public static void VxProbeShape15(IVxKitCallback callback, int v1, String v2) {
        VxKitThread.post(() -> callback.OnCallback(v1, v2));
    }

    public static void VxProbeShape16(IVxKitCallback callback, int v1, int v2, String v3) {
        VxKitThread.post(() -> callback.OnCallback(v1, v2, v3));
    }

    public static void VxProbeShape17(IVxKitCallback callback, int v1, int v2, int v3, String v4) {
        VxKitThread.post(() -> callback.OnCallback(v1, v2, v3, v4));
    }

    public static void VxProbeFlush() throws InterruptedException {
        VxKitThread.flush();
    }

    public static String VxProbeEcho(String text) {
        return text;
    }

    public static String[] VxProbeEchoArray(String[] items) {
        return items;
    }

    public static boolean VxProbeIsNull(String text) {
        return text == null;
    }

    public static boolean VxProbeIsNullArray(String[] items) {
        return items == null;
    }

    public static int VxProbeAdd(int a, int b) {
        return a + b;
    }

    public static long VxProbeTwice(long value) {
        return value * 2;
    }

    public static boolean VxProbeNot(boolean value) {
        return !value;
    }

    public static int VxProbeLength(String text) {
        return text.length();
    }

    public static void VxProbeThrow(String message) {
        throw new IllegalStateException(message);
    }

    public static void VxProbeCallNow(IVxKitCallback callback, String message) {
        callback.OnCallback(message);
    }

    public static String VxProbeCallNowCatching(IVxKitCallback callback, String message) {
        try {
            callback.OnCallback(message);
            return "";
        } catch (RuntimeException e) {
            return e.getClass().getName() + ": " + e.getMessage();
        }
    }

    public static long VxProbeUsedHeap() throws InterruptedException {
        Runtime runtime = Runtime.getRuntime();
        for (int i = 0; i < 3; i++) {
            System.gc();
            Thread.sleep(20);
        }
        return runtime.totalMemory() - runtime.freeMemory();
    }

    public static void VxProbeCollect() throws InterruptedException {
        System.gc();
        Thread.sleep(20);
    }
}
