package com.vxkit.VxVibrationManager;

/** Vibration for a desktop JVM: each effect is reported on the standard output and counted. */
public final class VxVibrationManager {
    private static int played;

    private VxVibrationManager() {}

    public static synchronized void VxVibrationManagerPlayVibration(long milliseconds, int amplitude,
                                                                    boolean lowAmplitude) {
        played++;
        System.out.println("VxKit: vibration " + milliseconds + " ms, amplitude " + amplitude
                           + (lowAmplitude ? " (low)" : ""));
    }

    public static synchronized int VxVibrationManagerDesktopPlayed() {
        return played;
    }
}
