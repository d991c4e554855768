package org.glimmerly.test;

/** Stands in for android.view.Surface: the stand-in window takes its size from here. */
public final class TestSurface {
    public final int width;
    public final int height;

    public TestSurface(int width, int height) {
        this.width = width;
        this.height = height;
    }
}
