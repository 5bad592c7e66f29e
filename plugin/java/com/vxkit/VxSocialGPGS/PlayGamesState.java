package com.vxkit.VxSocialGPGS;

import java.io.IOException;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.UUID;

/**
 * Play Games for a desktop JVM, shared by the three plug-in classes: a local player signed in without a
 * prompt, an achievement catalogue given by the native side, submitted scores, and the saved game. Once a
 * folder is given (VxSocialGPGSDesktopSetFolder) the player's state lives in it, in the files and formats
 * of the in-process desktop plug-in, so it outlives the process and either back end reads what the other
 * wrote: "profile.json" (the player, made once), "achievements.json" (id to {unlocked,
 * lastUpdatedTimestamp}), "scores.json" (an array of {board, playerId, score, timestampMillis}) and
 * "savedgame.json" (the saved text as given). Each file is written whole to a temporary file, synced and
 * moved over the old one. Without a folder everything is kept in memory. Every access is synchronised on the
 * class.
 */
final class PlayGamesState {
    static final class Achievement {
        String id, name, description;
        long xpValue;
        int type, totalSteps;
        boolean hidden;
    }

    static final class Score {
        String board, playerId;
        long score, timestampMillis;
    }

    static final Map<String, Achievement> CATALOGUE = new LinkedHashMap<>();
    static final List<Score> SCORES = new ArrayList<>();
    // Achievement id to its state: "unlocked" (Boolean), "lastUpdatedTimestamp" (Long).
    static final Map<String, Map<String, Object>> STATES = new LinkedHashMap<>();
    static Map<String, Object> profile = newProfile();
    static String webClientId;
    static boolean signedIn;
    static boolean offline;
    static String savedGame;
    static Path folder;

    private PlayGamesState() {}

    static synchronized void reset() {
        CATALOGUE.clear();
        SCORES.clear();
        STATES.clear();
        profile = newProfile();
        webClientId = null;
        signedIn = false;
        offline = false;
        savedGame = null;
        folder = null;
    }

    static synchronized String playerId() {
        return String.valueOf(profile.get("id"));
    }

    private static Map<String, Object> newProfile() {
        String name = playerName();
        Map<String, Object> made = new LinkedHashMap<>();
        made.put("id", "jvm-" + UUID.randomUUID().toString().substring(0, 8));
        made.put("name", name);
        made.put("displayName", name);
        made.put("title", "");
        made.put("iconImageUri", "");
        made.put("hiResImageUri", "");
        return made;
    }

    // --- the folder ---

    /** Keeps the state in `path` from now on: what its files hold replaces what is in memory. */
    static synchronized void useFolder(String path) throws IOException {
        folder = Paths.get(path);
        Files.createDirectories(folder);
        Object read = readJson("profile.json");
        if (read instanceof Map && ((Map<?, ?>) read).containsKey("id")) {
            profile = new LinkedHashMap<>();
            for (Map.Entry<?, ?> e : ((Map<?, ?>) read).entrySet()) profile.put(String.valueOf(e.getKey()), e.getValue());
        } else {
            profile = newProfile();
            write("profile.json", Json.write(profile));
        }
        STATES.clear();
        if (readJson("achievements.json") instanceof Map<?, ?> states) {
            for (Map.Entry<?, ?> e : states.entrySet()) {
                if (!(e.getValue() instanceof Map<?, ?> state)) continue;
                Map<String, Object> copy = new LinkedHashMap<>();
                for (Map.Entry<?, ?> f : state.entrySet()) copy.put(String.valueOf(f.getKey()), f.getValue());
                STATES.put(String.valueOf(e.getKey()), copy);
            }
        }
        SCORES.clear();
        if (readJson("scores.json") instanceof List<?> scores) {
            for (Object item : scores) {
                if (!(item instanceof Map<?, ?> entry)) continue;
                Score s = new Score();
                s.board = text(entry.get("board"));
                s.playerId = text(entry.get("playerId"));
                s.score = number(entry.get("score"));
                s.timestampMillis = number(entry.get("timestampMillis"));
                SCORES.add(s);
            }
        }
        savedGame = readText("savedgame.json");
    }

    private static String text(Object value) {
        return value instanceof String ? (String) value : "";
    }

    private static long number(Object value) {
        return value instanceof Number ? ((Number) value).longValue() : 0L;
    }

    /** A file's text, null when there is no folder or no such file. */
    private static String readText(String name) throws IOException {
        if (folder == null) return null;
        try {
            return new String(Files.readAllBytes(folder.resolve(name)), StandardCharsets.UTF_8);
        } catch (NoSuchFileException e) {
            return null;
        }
    }

    /** A file's JSON, null when it is missing or unreadable (as the desktop plug-in reads it: a fresh start). */
    private static Object readJson(String name) throws IOException {
        String text = readText(name);
        if (text == null) return null;
        try {
            return Json.parse(text);
        } catch (IllegalArgumentException e) {
            System.err.println("VxKit: " + name + " is no JSON, started afresh: " + e.getMessage());
            return null;
        }
    }

    /** Replaces a file of the folder whole (nothing without a folder). */
    static synchronized void write(String name, String content) throws IOException {
        if (folder == null) return;
        Path target = folder.resolve(name);
        Path temporary = folder.resolve(name + ".tmp");
        try (FileChannel out = FileChannel.open(temporary, StandardOpenOption.CREATE, StandardOpenOption.WRITE,
                                                StandardOpenOption.TRUNCATE_EXISTING)) {
            out.write(java.nio.ByteBuffer.wrap(content.getBytes(StandardCharsets.UTF_8)));
            out.force(true);
        }
        Files.move(temporary, target, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
        // The rename itself reaches the disk with the folder's entry.
        try (FileChannel dir = FileChannel.open(folder, StandardOpenOption.READ)) {
            dir.force(true);
        } catch (IOException e) {
            // Not every file system lets a folder be synced; the file's own content already is.
        }
    }

    static synchronized void remove(String name) throws IOException {
        if (folder != null) Files.deleteIfExists(folder.resolve(name));
    }

    /** Writes a file, reporting a failure instead of throwing it: false when it could not be written. */
    static synchronized boolean persist(String name, String content) {
        try {
            write(name, content);
            return true;
        } catch (IOException e) {
            System.err.println("VxKit: " + name + " not written: " + e);
            return false;
        }
    }

    static synchronized boolean unlocked(String id) {
        Map<String, Object> state = STATES.get(id);
        return state != null && Boolean.TRUE.equals(state.get("unlocked"));
    }

    /** Unlocks a catalogue achievement (once: the first time is kept); false for an unknown one. */
    static synchronized boolean unlock(String id) {
        if (!CATALOGUE.containsKey(id)) return false;
        if (unlocked(id)) return true;
        Map<String, Object> state = new LinkedHashMap<>();
        state.put("unlocked", Boolean.TRUE);
        state.put("lastUpdatedTimestamp", System.currentTimeMillis());
        STATES.put(id, state);
        return persist("achievements.json", Json.write(STATES));
    }

    static synchronized boolean addScore(Score s) {
        SCORES.add(s);
        List<Object> list = new ArrayList<>();
        for (Score each : SCORES) {
            Map<String, Object> entry = new LinkedHashMap<>();
            entry.put("board", each.board);
            entry.put("playerId", each.playerId);
            entry.put("score", each.score);
            entry.put("timestampMillis", each.timestampMillis);
            list.add(entry);
        }
        return persist("scores.json", Json.write(list));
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
        return Json.write(profile);
    }

    static synchronized String achievementsJson() {
        StringBuilder out = new StringBuilder("[");
        for (Achievement a : CATALOGUE.values()) {
            if (out.length() > 1) out.append(',');
            boolean unlocked = unlocked(a.id);
            Object when = unlocked ? STATES.get(a.id).get("lastUpdatedTimestamp") : null;
            long lastUpdated = when instanceof Number ? ((Number) when).longValue() : 0L;
            int state = unlocked ? 0 : (a.hidden ? 2 : 1);
            int total = a.type == 1 ? a.totalSteps : 0;
            out.append("{\"id\":").append(quote(a.id)).append(",\"name\":").append(quote(a.name))
               .append(",\"description\":").append(quote(a.description)).append(",\"xpValue\":").append(a.xpValue)
               .append(",\"state\":").append(state).append(",\"type\":").append(a.type)
               .append(",\"lastUpdatedTimestamp\":").append(lastUpdated)
               .append(",\"currentSteps\":").append(unlocked ? total : 0).append(",\"totalSteps\":").append(total)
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
            if (ranked.get(i).playerId.equals(playerId())) mine = i;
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
