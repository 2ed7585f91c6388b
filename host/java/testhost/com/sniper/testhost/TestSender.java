package com.sniper.testhost;

import com.sniper.host.GameMessages;
import java.util.Random;

/** Sends messages to the game from Java threads of its own, as the SDK's callbacks do. */
public final class TestSender {
    private TestSender() {}

    /** Numbered data messages "0", "1", ... from one thread; returns once it has sent them all. */
    public static void sendFromThread(int count) throws InterruptedException {
        Thread sender = new Thread(() -> {
            for (int i = 0; i < count; ++i) GameMessages.sendMessage("ADManager", "onRetrurnBtnStr", Integer.toString(i));
        });
        sender.start();
        sender.join();
    }

    /**
     * Numbered data messages "t:i" from `threads` threads at once, returning at once; each thread
     * ends with "onSenderDone" carrying its number.
     */
    public static void startSending(int threads, int count) {
        for (int t = 0; t < threads; ++t) {
            final int thread = t;
            new Thread(() -> {
                for (int i = 0; i < count; ++i) {
                    GameMessages.sendMessage("ADManager", "onRetrurnBtnStr", thread + ":" + i);
                }
                GameMessages.sendMessage("ADManager", "onSenderDone", Integer.toString(thread));
            }).start();
        }
    }

    /**
     * `count` messages drawn from `seed`, most of them malformed: unknown objects and names, null
     * fields, lone surrogates anywhere, megabyte arguments. The sound ones among them are
     * numbered "#0", "#1", ... (a null argument arrives as an empty one); the last message, "onSenderDone", says "sound,bulk": how many
     * sound data messages and how many megabyte ones were sent. Returns once all are sent.
     */
    public static void sendMalformed(int seed, int count) throws InterruptedException {
        Thread sender = new Thread(() -> {
            Random random = new Random(seed);
            int sound = 0;
            int bulk = 0;
            for (int i = 0; i < count; ++i) {
                switch (random.nextInt(8)) {
                    case 0:
                        GameMessages.sendMessage("ADManager", "onRetrurnBtnStr", "#" + sound++);
                        break;
                    case 1:
                        GameMessages.sendMessage("Nobody" + random.nextInt(100), "onRetrurnBtnStr", "lost");
                        break;
                    case 2:
                        GameMessages.sendMessage("ADManager", "noSuch" + random.nextInt(100), "lost");
                        break;
                    case 3:
                        if (random.nextInt(4) == 0) {
                            GameMessages.sendMessage("ADManager", "onBulk", megabyte(random));
                            ++bulk;
                        }
                        break;
                    case 4:
                        GameMessages.sendMessage(lonely(random, "ADManager"), "onRetrurnBtnStr", "lost");
                        break;
                    case 5:
                        GameMessages.sendMessage("ADManager", lonely(random, "onRetrurnBtnStr"), "lost");
                        break;
                    case 6: {
                        int which = random.nextInt(3);
                        GameMessages.sendMessage(which == 0 ? null : "ADManager",
                                which == 1 ? null : "onRetrurnBtnStr", which == 2 ? null : "lost");
                        break;
                    }
                    default:
                        GameMessages.sendMessage("", "", "");
                        break;
                }
            }
            GameMessages.sendMessage("ADManager", "onSenderDone", sound + "," + bulk);
        });
        sender.start();
        sender.join();
    }

    /** `text` with a lone surrogate put in at a random place. */
    private static String lonely(Random random, String text) {
        int at = random.nextInt(text.length() + 1);
        char surrogate = (char) (0xd800 + random.nextInt(0x800));
        return text.substring(0, at) + surrogate + text.substring(at);
    }

    /** A megabyte of UTF-16 units, one of them a lone surrogate. */
    private static String megabyte(Random random) {
        char[] units = new char[1 << 20];
        java.util.Arrays.fill(units, 'x');
        units[random.nextInt(units.length)] = '\udc00';
        return new String(units);
    }
}
