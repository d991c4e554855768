package org.glimmerly.game;

import java.util.Random;

/**
 * Asks before the game leaves for the store or shares a photo: the sum of two two-digit numbers,
 * three answers to choose from, one right. The wrong answers lie near the right one, and the right
 * one is as often the smallest, the middle or the largest, so neither size nor rank gives it away.
 * Each question takes one answer. Plain Java: the JVM tests use it as it is.
 */
final class ParentalGate {
    private final Random random;
    private int[] answers;
    private int right = -1;
    private String text;

    ParentalGate(long seed) {
        random = new Random(seed);
    }

    /** A new question, replacing any unanswered one; its text is question(). */
    void ask() {
        int a = 12 + random.nextInt(28);
        int b = 12 + random.nextInt(28);
        int sum = a + b;
        int rank = random.nextInt(3);
        int x, y;
        do {
            x = random.nextInt(25) - 12;
            y = random.nextInt(25) - 12;
        } while (x == 0 || y == 0 || x == y || (x < 0 ? 1 : 0) + (y < 0 ? 1 : 0) != rank);
        answers = new int[] {sum, sum + x, sum + y};
        for (int i = 2; i > 0; i--) {
            int j = random.nextInt(i + 1);
            int t = answers[i];
            answers[i] = answers[j];
            answers[j] = t;
        }
        for (int i = 0; i < 3; i++)
            if (answers[i] == sum) right = i;
        text = "What is " + a + " + " + b + "?";
    }

    /** "What is 23 + 18?" */
    String question() {
        return text;
    }

    /** The answers as button labels, in order. */
    String[] labels() {
        return new String[] {String.valueOf(answers[0]), String.valueOf(answers[1]), String.valueOf(answers[2])};
    }

    /** True only for the right answer to the question asked; any answer uses it up, and -1 (closed) is wrong. */
    boolean answer(int index) {
        boolean ok = answers != null && index == right;
        answers = null;
        right = -1;
        return ok;
    }
}
