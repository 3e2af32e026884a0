package zedu;

/** Background music for Java programs: the native methods of the Tarvolin library's Java build. */
public final class Tarvolin {
    static {
        System.loadLibrary("Tarvolin");
    }

    private Tarvolin() {}

    /** Loads the module and starts playing it; false when it cannot be loaded or no device opens. */
    public static native boolean play();

    /** Stops the music and frees the module; false when nothing was playing. */
    public static native boolean stop();

    /** Shows the about box and returns the button that closed it. */
    public static native int about();
}
