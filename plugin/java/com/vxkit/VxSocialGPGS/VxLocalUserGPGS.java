package com.vxkit.VxSocialGPGS;

import com.vxkit.VxActivity.IVxKitCallback;
import com.vxkit.VxActivity.VxKitThread;

/** The local player for a desktop JVM: signs in without a prompt unless offline. */
public final class VxLocalUserGPGS {
    private VxLocalUserGPGS() {}

    public static boolean VxLocalUserGPGSIsAuthenticated() {
        synchronized (PlayGamesState.class) {
            return PlayGamesState.signedIn;
        }
    }

    public static boolean VxLocalUserGPGSIsUnderage() {
        return false;
    }

    public static void VxLocalUserGPGSAuthenticate(IVxKitCallback callback) {
        VxKitThread.post(() -> {
            boolean ok;
            synchronized (PlayGamesState.class) {
                ok = !PlayGamesState.offline;
                if (ok) PlayGamesState.signedIn = true;
            }
            callback.OnCallback(ok);
        });
    }

    public static String VxLocalUserGPGSGetCurrentPlayerJSON() {
        return PlayGamesState.playerJson();
    }
}
