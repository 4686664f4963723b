package com.fernwick.standin;

import java.util.ArrayList;
import java.util.List;

// What the stand-ins were asked, one line per call ("method|argument|..."), in order,
// from every thread. Tests take the lines and compare them with a table.
public final class CallLog {
    private static final List<String> lines = new ArrayList<>();

    private CallLog() {}

    public static synchronized void record(String method, Object... arguments) {
        StringBuilder line = new StringBuilder(method);
        for (Object argument : arguments) line.append('|').append(argument);
        lines.add(line.toString());
    }

    public static synchronized String[] take() {
        String[] taken = lines.toArray(new String[0]);
        lines.clear();
        return taken;
    }
}
