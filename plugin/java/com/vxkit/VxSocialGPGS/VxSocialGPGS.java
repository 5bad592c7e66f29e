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
        boolean result;
        synchronized (PlayGamesState.class) {
            result = PlayGamesState.usable() && PlayGamesState.unlock(id);
        }
        VxKitThread.post(() -> callback.OnCallback(result));
    }

    public static void VxSocialGPGSSubmitScore(long score, String board, IVxKitCallback callback) {
        boolean ok;
        synchronized (PlayGamesState.class) {
            ok = PlayGamesState.usable()
                 && addScore(board, PlayGamesState.playerId(), score, System.currentTimeMillis());
        }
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

    /** Forgets everything, the folder too: the state is kept in memory again. */
    public static void VxSocialGPGSDesktopReset() {
        PlayGamesState.reset();
    }

    /** Keeps the player's state in files of `folder` (made when missing), reading what it already holds. */
    public static void VxSocialGPGSDesktopSetFolder(String folder) throws java.io.IOException {
        PlayGamesState.useFolder(folder);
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
        addScore(board, playerId, score, timestampMillis);
    }

    private static boolean addScore(String board, String playerId, long score, long timestampMillis) {
        PlayGamesState.Score s = new PlayGamesState.Score();
        s.board = board;
        s.playerId = playerId;
        s.score = score;
        s.timestampMillis = timestampMillis;
        return PlayGamesState.addScore(s);
    }

    public static void VxSocialGPGSDesktopFlush() throws InterruptedException {
        VxKitThread.flush();
    }
}
