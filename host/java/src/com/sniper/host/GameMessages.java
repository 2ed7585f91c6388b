package com.sniper.host;

/**
 * The host SDK's road back into the game: a named message with one string argument for a scene
 * object (the SDK's messages all go to "ADManager"). Any thread may call it; the game queues the
 * message and delivers it on its own main thread at the start of its next frame. The game
 * registers the native method when its host backend starts; a message sent before that throws
 * UnsatisfiedLinkError, one sent after the game closed its backend is dropped.
 */
public final class GameMessages {
    private GameMessages() {}

    /** Null strings arrive as empty ones. */
    public static native void sendMessage(String object, String method, String argument);
}
