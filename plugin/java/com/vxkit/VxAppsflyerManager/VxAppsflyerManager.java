package com.vxkit.VxAppsflyerManager;

import java.util.ArrayList;
import java.util.List;
import java.util.UUID;

/**
 * Install attribution for a desktop JVM: consent, start and events are kept in memory in the order they
 * came (the developer key only as its masked form), and the install id is made once per process.
 */
public final class VxAppsflyerManager {
    private static final List<String> EVENTS = new ArrayList<>();
    private static final String INSTALL_ID = UUID.randomUUID().toString();
    private static Boolean consent;
    private static boolean started;

    private VxAppsflyerManager() {}

    public static synchronized void VxAppsflyerSetUserConsent(boolean isConsentAvailable) {
        consent = isConsentAvailable;
    }

    public static synchronized void VxAppsflyerInit(String devKey, boolean debug) {
        started = true;
        EVENTS.add("init key=" + mask(devKey) + " debug=" + debug + " consent=" + consent);
    }

    public static synchronized void VxAppsflyerLogRichEvent(String eventName, int count, String[] names,
                                                            String[] values) {
        StringBuilder line = new StringBuilder("event ").append(eventName).append(' ').append(count);
        for (int i = 0; i < count; i++) line.append(' ').append(names[i]).append('=').append(values[i]);
        EVENTS.add(line.toString());
    }

    public static String VxAppsflyerGetUserID() {
        return INSTALL_ID;
    }

    /** What was received so far, one entry per call (for checks from the native side). */
    public static synchronized String[] VxAppsflyerDesktopEvents() {
        return EVENTS.toArray(new String[0]);
    }

    public static synchronized boolean VxAppsflyerDesktopStarted() {
        return started;
    }

    static String mask(String key) {
        if (key == null || key.isEmpty()) return "";
        return key.length() <= 4 ? "****" : "****" + key.substring(key.length() - 4);
    }
}
