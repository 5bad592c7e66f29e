package com.vxkit.VxSocialGPGS;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.UUID;

/**
 * Play Games for a desktop JVM, shared by the three plug-in classes: a local player signed in without a
 * prompt (an id made once per process, the login user's name), an achievement catalogue given by the
 * native side, submitted scores, and the saved game, all kept in memory. Every access is synchronised on
 * the class.
 */
final class PlayGamesState {
    static final class Achievement {
        String id, name, description;
        long xpValue;
        int type, totalSteps;
        boolean hidden, unlocked;
        long lastUpdated;
    }

    static final class Score {
        String board, playerId;
        long score, timestampMillis;
    }

    static final String PLAYER_ID = "jvm-" + UUID.randomUUID().toString().substring(0, 8);
    static final Map<String, Achievement> CATALOGUE = new LinkedHashMap<>();
    static final List<Score> SCORES = new ArrayList<>();
    static String webClientId;
    static boolean signedIn;
    static boolean offline;
    static String savedGame;

    private PlayGamesState() {}

    static synchronized void reset() {
        CATALOGUE.clear();
        SCORES.clear();
        webClientId = null;
        signedIn = false;
        offline = false;
        savedGame = null;
    }

    static synchronized boolean usable() {
        return signedIn && !offline;
    }

    static String playerName() {
        String name = System.getProperty("user.name");
        return name == null || name.isEmpty() ? "Player" : name;
    }

    static String quote(String text) {
        StringBuilder out = new StringBuilder("\"");
        for (char c : (text == null ? "" : text).toCharArray()) {
            switch (c) {
                case '"': out.append("\\\""); break;
                case '\\': out.append("\\\\"); break;
                case '\n': out.append("\\n"); break;
                default:
                    if (c < 0x20) out.append(String.format("\\u%04x", (int) c));
                    else out.append(c);
            }
        }
        return out.append('"').toString();
    }

    static synchronized String playerJson() {
        if (!signedIn) return "";
        String name = quote(playerName());
        return "{\"id\":" + quote(PLAYER_ID) + ",\"name\":" + name + ",\"displayName\":" + name
               + ",\"title\":\"\",\"iconImageUri\":\"\",\"hiResImageUri\":\"\"}";
    }

    static synchronized String achievementsJson() {
        StringBuilder out = new StringBuilder("[");
        for (Achievement a : CATALOGUE.values()) {
            if (out.length() > 1) out.append(',');
            int state = a.unlocked ? 0 : (a.hidden ? 2 : 1);
            int total = a.type == 1 ? a.totalSteps : 0;
            out.append("{\"id\":").append(quote(a.id)).append(",\"name\":").append(quote(a.name))
               .append(",\"description\":").append(quote(a.description)).append(",\"xpValue\":").append(a.xpValue)
               .append(",\"state\":").append(state).append(",\"type\":").append(a.type)
               .append(",\"lastUpdatedTimestamp\":").append(a.lastUpdated)
               .append(",\"currentSteps\":").append(a.unlocked ? total : 0).append(",\"totalSteps\":").append(total)
               .append(",\"revealedImageUri\":\"\",\"unlockedImageUri\":\"\"}");
        }
        return out.append(']').toString();
    }

    /** Each player's best score on the board since `since`, best first (ties: the earlier). */
    static synchronized List<Score> ranking(String board, int span) {
        long now = System.currentTimeMillis();
        long since = span == 0 ? now - 86400000L : span == 1 ? now - 7 * 86400000L : Long.MIN_VALUE;
        Map<String, Score> best = new HashMap<>();
        for (Score s : SCORES) {
            if (!s.board.equals(board) || s.timestampMillis < since) continue;
            Score current = best.get(s.playerId);
            if (current == null || s.score > current.score) best.put(s.playerId, s);
        }
        List<Score> ranked = new ArrayList<>(best.values());
        ranked.sort((a, b) -> a.score != b.score ? Long.compare(b.score, a.score)
                                                 : Long.compare(a.timestampMillis, b.timestampMillis));
        return ranked;
    }

    static String scoreJson(Score s, int rank) {
        return "{\"score\":" + s.score + ",\"timestampMillis\":" + s.timestampMillis + ",\"displayScore\":"
               + quote(Long.toString(s.score)) + ",\"playerId\":" + quote(s.playerId) + ",\"rank\":" + rank + "}";
    }

    static synchronized String page(String board, int type, int span, int rows) {
        if (!usable()) return "";
        List<Score> ranked = ranking(board, span);
        int mine = -1;
        for (int i = 0; i < ranked.size(); i++)
            if (ranked.get(i).playerId.equals(PLAYER_ID)) mine = i;
        if (type == 0) return mine < 0 ? "" : scoreJson(ranked.get(mine), mine + 1);
        if (rows <= 0) rows = 25;
        int start = type == 1 && mine >= 0 ? Math.max(0, mine - rows / 2) : 0;
        StringBuilder out = new StringBuilder("[");
        for (int i = start; i < ranked.size() && i < start + rows; i++) {
            if (out.length() > 1) out.append(',');
            out.append(scoreJson(ranked.get(i), i + 1));
        }
        return out.length() == 1 ? "" : out.append(']').toString();
    }
}
