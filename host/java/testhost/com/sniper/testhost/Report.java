package com.sniper.testhost;

import com.sniper.host.GameMessages;

/** How the test host tells the test what it received: a message to the scene object "HostRecorder". */
final class Report {
    private Report() {}

    static void call(String method, Object... args) {
        StringBuilder text = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) text.append(',');
            if (args[i] instanceof String) {
                text.append('"').append(escaped((String) args[i])).append('"');
            } else {
                text.append(args[i]);
            }
        }
        GameMessages.sendMessage("HostRecorder", "onHostCall", text.append(')').toString());
    }

    /**
     * The text with every UTF-16 unit outside printable ASCII as \\uXXXX: the report then says
     * exactly which units Java received, whatever the road back does to text.
     */
    static String escaped(String text) {
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < text.length(); ++i) {
            char c = text.charAt(i);
            if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') {
                out.append(String.format("\\u%04x", (int) c));
            } else {
                out.append(c);
            }
        }
        return out.toString();
    }
}
