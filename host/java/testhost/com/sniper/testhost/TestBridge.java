package com.sniper.testhost;

/**
 * Stands in for the SDK's bridge class: every static method the game calls, with the SDK's
 * argument kinds. Each reports what it received.
 */
public final class TestBridge {
    private TestBridge() {}

    public static void showBanner() { Report.call("showBanner"); }
    public static void hideBanner() { Report.call("hideBanner"); }
    public static void hideNative() { Report.call("hideNative"); }
    public static void showInsert() { Report.call("showInsert"); }
    public static void showInsertIdIndex(int index) { Report.call("showInsertIdIndex", index); }
    public static void showInsertId(String id) { Report.call("showInsertId", id); }
    public static void showInsertSzie(int size) { Report.call("showInsertSzie", size); }
    public static void showVideo() { Report.call("showVideo"); }
    public static void FullScreenVideo() { Report.call("FullScreenVideo"); }
    public static void showNative(int x, int y, int size) { Report.call("showNative", x, y, size); }
    public static void showNativeImage_self() { Report.call("showNativeImage_self"); }
    public static void showNativeImage_selfId(String id, String area, String button, int index) {
        Report.call("showNativeImage_selfId", id, area, button, index);
    }
    public static void nativeImageBtnClicked_self() { Report.call("nativeImageBtnClicked_self"); }
    public static void yszc() { Report.call("yszc"); }
    public static void more() { Report.call("more"); }
    public static void haoping() { Report.call("haoping"); }
    public static void slts(int age, String text) { Report.call("slts", age, text); }
    public static void exitGame() { Report.call("exitGame"); }
    public static void androidToast(String text) { Report.call("androidToast", text); }
    public static void onEvent(String name) { Report.call("onEvent", name); }
    public static void enterVivoGameCenter() { Report.call("enterVivoGameCenter"); }

    // --- what a misbehaving host does ----------------------------------------------------------

    public static void raise(String message) { throw new IllegalStateException(message); }

    /** An exception that cannot even say what it is about. */
    public static void raiseUnreadable() {
        throw new RuntimeException() {
            private static final long serialVersionUID = 1L;

            @Override
            public String getMessage() {
                throw new UnsupportedOperationException("no message either");
            }
        };
    }

    /** Answers with a message whose text holds lone UTF-16 surrogates, and then a sound one. */
    public static void sendLoneSurrogates() {
        com.sniper.host.GameMessages.sendMessage("ADManager", "onRetrurnBtnStr", "a\ud800b\udc00c\udbff");
        com.sniper.host.GameMessages.sendMessage("ADManager", "onRetrurnBtnStr", "\u7784\u51c6 \ud83c\udfae");
    }

    /** Sends `text` straight back as it arrived. */
    public static void echo(String text) {
        com.sniper.host.GameMessages.sendMessage("HostRecorder", "onEcho", text);
    }

    /** Do nothing: the benchmark measures the road, not the host. */
    public static void quiet(String text) {}
    public static void quietly() {}
}
