package org.glimmerly.probe;

import android.app.Activity;
import android.os.Bundle;
import android.util.Log;
import java.util.ArrayList;
import java.util.List;

/** Loads the probe library and logs what its C++ runtime computes. */
public class ProbeActivity extends Activity {
    static {
        System.loadLibrary("probe");
    }

    /** Runs the library's C++ checks; the result counts the checks that held. */
    static native int nativeRun(String text);

    @Override
    protected void onCreate(Bundle saved) {
        super.onCreate(saved);
        List<String> words = new ArrayList<>();
        words.add("probe");
        Log.i("probe", "result " + nativeRun(words.get(0)));
    }
}
