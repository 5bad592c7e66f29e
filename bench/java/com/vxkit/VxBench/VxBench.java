package com.vxkit.VxBench;

import com.vxkit.VxActivity.IVxKitCallback;

/** The bridge benchmark's plug-in class: a static call with a string and a callback that answers at once. */
public final class VxBench {
    private VxBench() {}

    public static void VxBenchRoundTrip(IVxKitCallback callback, String message) {
        callback.OnCallback(message);
    }
}
