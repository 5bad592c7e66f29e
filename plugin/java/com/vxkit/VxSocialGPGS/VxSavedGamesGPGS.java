package com.vxkit.VxSocialGPGS;

import com.vxkit.VxActivity.IVxKitCallback;
import com.vxkit.VxActivity.VxKitThread;

/**
 * The saved game for a desktop JVM: one text, in "savedgame.json" of the state's folder once one is given
 * (else in memory), answered through the registered callbacks.
 */
public final class VxSavedGamesGPGS {
    private static IVxKitCallback saved;
    private static IVxKitCallback loaded;

    private VxSavedGamesGPGS() {}

    public static void VxSavedGamesGPGSInit() {}

    public static synchronized void VxSavedGamesGPGSSetCallbacks(IVxKitCallback onSaved, IVxKitCallback onLoaded) {
        saved = onSaved;
        loaded = onLoaded;
    }

    public static void VxSavedGamesGPGSLoadGameProgress() {
        IVxKitCallback callback;
        synchronized (VxSavedGamesGPGS.class) {
            callback = loaded;
        }
        String text;
        synchronized (PlayGamesState.class) {
            text = PlayGamesState.usable() && PlayGamesState.savedGame != null ? PlayGamesState.savedGame : "";
        }
        if (callback != null) VxKitThread.post(() -> callback.OnCallback(text));
    }

    public static void VxSavedGamesGPGSSaveGameProgress(String json) {
        IVxKitCallback callback;
        synchronized (VxSavedGamesGPGS.class) {
            callback = saved;
        }
        boolean ok;
        synchronized (PlayGamesState.class) {
            ok = PlayGamesState.usable() && PlayGamesState.persist("savedgame.json", json == null ? "" : json);
            if (ok) PlayGamesState.savedGame = json;
        }
        if (callback != null) VxKitThread.post(() -> callback.OnCallback(ok));
    }

    public static void VxSavedGamesGPGSDeleteGameProgress() {
        synchronized (PlayGamesState.class) {
            if (!PlayGamesState.usable()) return;
            PlayGamesState.savedGame = null;
            try {
                PlayGamesState.remove("savedgame.json");
            } catch (java.io.IOException e) {
                System.err.println("VxKit: saved game not removed: " + e);
            }
        }
    }
}
