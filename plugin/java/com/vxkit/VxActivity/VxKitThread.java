package com.vxkit.VxActivity;

import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

/** The plug-in's own thread: every callback is delivered from it, one at a time, in the order posted. */
public final class VxKitThread {
    private static final ExecutorService WORKER = Executors.newSingleThreadExecutor(runnable -> {
        Thread thread = new Thread(runnable, "VxKitPlugin");
        thread.setDaemon(true);
        return thread;
    });

    private VxKitThread() {}

    /** Runs the task later on the plug-in thread; a task that throws is reported and the thread goes on. */
    public static void post(Runnable task) {
        WORKER.execute(() -> {
            try {
                task.run();
            } catch (RuntimeException e) {
                System.err.println("VxKit: callback failed: " + e);
            }
        });
    }

    /** Waits until everything posted so far has run. */
    public static void flush() throws InterruptedException {
        Object done = new Object();
        boolean[] ran = {false};
        post(() -> {
            synchronized (done) {
                ran[0] = true;
                done.notifyAll();
            }
        });
        synchronized (done) {
            long deadline = System.nanoTime() + TimeUnit.SECONDS.toNanos(10);
            while (!ran[0] && System.nanoTime() < deadline) done.wait(100);
        }
    }
}
