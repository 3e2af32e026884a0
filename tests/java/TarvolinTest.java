import zedu.Tarvolin;

/** Drives the Java build through a real JVM: the native methods and their results. */
public final class TarvolinTest {
    private static int passed;
    private static int failed;

    private static void check(String what, boolean actual, boolean expected) {
        if (actual == expected) {
            passed++;
        } else {
            failed++;
            System.out.println("FAILED: " + what + ": got " + actual + ", expected " + expected);
        }
    }

    public static void main(String[] args) throws Exception {
        check("stop before any play", Tarvolin.stop(), false);
        check("first play", Tarvolin.play(), true);
        Thread.sleep(300);
        check("first stop", Tarvolin.stop(), true);
        check("second stop", Tarvolin.stop(), false);
        check("play again", Tarvolin.play(), true);
        check("play while playing", Tarvolin.play(), true);
        Thread.sleep(300);
        check("stop after two plays", Tarvolin.stop(), true);
        check("stop once more", Tarvolin.stop(), false);
        System.out.println("java: " + passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
