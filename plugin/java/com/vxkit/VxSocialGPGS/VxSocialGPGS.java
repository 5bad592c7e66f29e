package com.vxkit.VxSocialGPGS;

import com.vxkit.VxActivity.IVxKitCallback;
import com.vxkit.VxActivity.VxKitThread;
import java.util.UUID;

/** Play Games sign-in side, achievements and leaderboards for a desktop JVM (state in PlayGamesState). */
public final class VxSocialGPGS {
    private VxSocialGPGS() {}

    public static void VxSocialGPGSInit(String webClientId) {
        synchronized (PlayGamesState.class) {
            PlayGamesState.webClientId = webClientId;
        }
    }

    public static void VxSocialGPGSSignOut() {
        synchronized (PlayGamesState.class) {
            PlayGamesState.signedIn = false;
        }
    }

    /** A new single-use code per request; null without a signed-in player or a web client id. */
    public static String VxSocialGPGSGetServerAuthCode() {
        synchronized (PlayGamesState.class) {
            if (!PlayGamesState.signedIn || PlayGamesState.webClientId == null || PlayGamesState.webClientId.isEmpty())
                return null;
        }
        return "4/" + UUID.randomUUID().toString().replace("-", "");
    }

    public static boolean VxSocialGPGSHasPermission(int permission) {
        synchronized (PlayGamesState.class) {
            return PlayGamesState.signedIn && permission >= 0;
        }
    }

    public static void VxSocialGPGSRequestPermission(int permission, IVxKitCallback callback) {
        boolean granted = PlayGamesState.usable();
        VxKitThread.post(() -> callback.OnCallback(granted));
    }

    public static void VxSocialGPGSUnlockAchievement(String id, IVxKitCallback callback) {
        boolean ok;
        synchronized (PlayGamesState.class) {
            PlayGamesState.Achievement a = PlayGamesState.CATALOGUE.get(id);
            ok = PlayGamesState.usable() && a != null;
            if (ok && !a.unlocked) {
                a.unlocked = true;
                a.lastUpdated = System.currentTimeMillis();
            }
        }
        boolean result = ok;
        VxKitThread.post(() -> callback.OnCallback(result));
    }

    public static void VxSocialGPGSSubmitScore(long score, String board, IVxKitCallback callback) {
        boolean ok = PlayGamesState.usable();
        if (ok) VxSocialGPGSDesktopAddScore(board, PlayGamesState.PLAYER_ID, score, System.currentTimeMillis());
        VxKitThread.post(() -> callback.OnCallback(ok));
    }

    public static void VxSocialGPGSLoadAchievements(IVxKitCallback callback) {
        String json = PlayGamesState.usable() ? PlayGamesState.achievementsJson() : "";
        VxKitThread.post(() -> callback.OnCallback(json));
    }

    public static void VxSocialGPGSLoadScores(String board, int type, int span, int rows, IVxKitCallback callback) {
        String json = PlayGamesState.page(board, type, span, rows);
        VxKitThread.post(() -> callback.OnCallback(json));
    }

    public static void VxSocialGPGSShowAchievementsUI() {
        System.out.println("VxKit: achievements screen " + PlayGamesState.achievementsJson());
    }

    public static void VxSocialGPGSShowLeaderboardUI() {
        System.out.println("VxKit: leaderboards screen");
    }

    // Desktop controls for tests and the tool.

    public static void VxSocialGPGSDesktopReset() {
        PlayGamesState.reset();
    }

    public static void VxSocialGPGSDesktopSetOffline(boolean offline) {
        synchronized (PlayGamesState.class) {
            PlayGamesState.offline = offline;
        }
    }

    public static void VxSocialGPGSDesktopAddAchievement(String id, String name, String description, long xpValue,
                                                         int type, int totalSteps, boolean hidden) {
        PlayGamesState.Achievement a = new PlayGamesState.Achievement();
        a.id = id;
        a.name = name;
        a.description = description;
        a.xpValue = xpValue;
        a.type = type;
        a.totalSteps = totalSteps;
        a.hidden = hidden;
        synchronized (PlayGamesState.class) {
            PlayGamesState.CATALOGUE.put(id, a);
        }
    }

    public static void VxSocialGPGSDesktopAddScore(String board, String playerId, long score, long timestampMillis) {
        PlayGamesState.Score s = new PlayGamesState.Score();
        s.board = board;
        s.playerId = playerId;
        s.score = score;
        s.timestampMillis = timestampMillis;
        synchronized (PlayGamesState.class) {
            PlayGamesState.SCORES.add(s);
        }
    }

    public static void VxSocialGPGSDesktopFlush() throws InterruptedException {
        VxKitThread.flush();
    }
}
