package org.glimmerly.test;

/** Stands in for android.content.res.AssetManager: `root` plays the APK's assets/ folder. */
public final class TestAssetManager {
    public final String root;

    public TestAssetManager(String root) { this.root = root; }
}
