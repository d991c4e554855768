package org.glimmerly.game;

/** Checks hosts/android's grown-up question, which is plain Java, over many questions. */
public final class ParentalGateCheck {
    private ParentalGateCheck() {}

    /** The problems found; empty when there are none. */
    public static String run() {
        ParentalGate gate = new ParentalGate(7);
        int[] rightRank = new int[3];
        for (int n = 0; n < 3000; n++) {
            gate.ask();
            String q = gate.question();
            String[] parts = q.substring("What is ".length(), q.length() - 1).split(" \\+ ");
            int a = Integer.parseInt(parts[0]);
            int b = Integer.parseInt(parts[1]);
            if (a < 12 || a > 39 || b < 12 || b > 39) return "terms out of 12..39: " + q;
            String[] labels = gate.labels();
            int right = -1;
            int smaller = 0;
            for (int i = 0; i < 3; i++) {
                int v = Integer.parseInt(labels[i]);
                if (v == a + b) right = i;
                else if (Math.abs(v - (a + b)) > 12) return "a wrong answer far from the sum: " + q + " " + labels[i];
            }
            if (right < 0) return "no right answer: " + q;
            if (labels[0].equals(labels[1]) || labels[1].equals(labels[2]) || labels[0].equals(labels[2]))
                return "two answers alike: " + q;
            for (String l : labels)
                if (Integer.parseInt(l) < a + b) smaller++;
            rightRank[smaller]++;
            // Any answer uses the question up: the right index a second time is wrong.
            boolean wrongFirst = n % 2 == 0;
            if (wrongFirst) {
                if (gate.answer((right + 1) % 3)) return "a wrong answer was taken: " + q;
                if (gate.answer(right)) return "an answered question was answered again: " + q;
            } else {
                if (!gate.answer(right)) return "the right answer was refused: " + q;
            }
        }
        gate.ask();
        if (gate.answer(-1)) return "closing the question counts as right";
        for (int r : rightRank)
            if (r < 800 || r > 1200) return "the right answer's rank gives it away: " + rightRank[0] + " " + rightRank[1] + " " + rightRank[2];
        return "";
    }
}
