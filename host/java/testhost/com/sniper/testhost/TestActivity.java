package com.sniper.testhost;

/** Stands in for the phone's current activity and its two queries. */
public final class TestActivity {
    private final int adType;
    private final int languageType;

    public TestActivity() { this(2, 1); }

    public TestActivity(int adType, int languageType) {
        this.adType = adType;
        this.languageType = languageType;
    }

    public int getGGtype() { return adType; }
    public int getLanguageType() { return languageType; }

    public int getBroken() { throw new IllegalArgumentException("activity query broke"); }
    /** Not an int query: the game must not find it as one. */
    public String getName() { return "activity"; }
}
