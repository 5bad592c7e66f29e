package engine.platform.android;

import java.lang.ref.Cleaner;
import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;

/**
 * Java side of the interface proxies that C++ implements: every call on the proxy goes to the native
 * dispatch with the method's name, each parameter's kind and the arguments. The native handle is released
 * when Java collects the proxy.
 */
public final class NativeInvocationHandler implements InvocationHandler {
    // Parameter kinds, as the native side numbers them.
    static final int BOOLEAN = 1, INT = 2, LONG = 3, STRING = 4, STRING_ARRAY = 5, OTHER = 6;

    private static final Cleaner CLEANER = Cleaner.create();

    private final long handle;

    private NativeInvocationHandler(long handle) {
        this.handle = handle;
    }

    /** A proxy implementing the interface of that dotted name, calling the native object behind handle. */
    public static Object create(String interfaceName, long handle) throws ClassNotFoundException {
        Class<?> iface = Class.forName(interfaceName, false, NativeInvocationHandler.class.getClassLoader());
        Object proxy = Proxy.newProxyInstance(iface.getClassLoader(), new Class<?>[] {iface},
                                              new NativeInvocationHandler(handle));
        CLEANER.register(proxy, new Release(handle));
        return proxy;
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) throws Throwable {
        if (method.getDeclaringClass() == Object.class) {
            switch (method.getName()) {
                case "hashCode": return System.identityHashCode(proxy);
                case "equals": return proxy == args[0];
                case "toString": return "NativeProxy@" + Integer.toHexString(System.identityHashCode(proxy));
                default: throw new UnsupportedOperationException(method.getName());
            }
        }
        Class<?>[] types = method.getParameterTypes();
        int[] kinds = new int[types.length];
        for (int i = 0; i < types.length; i++) kinds[i] = kindOf(types[i]);
        nativeInvoke(handle, method.getName(), kinds, args == null ? new Object[0] : args);
        return null;
    }

    private static int kindOf(Class<?> type) {
        if (type == boolean.class) return BOOLEAN;
        if (type == int.class) return INT;
        if (type == long.class) return LONG;
        if (type == String.class) return STRING;
        if (type == String[].class) return STRING_ARRAY;
        return OTHER;
    }

    private static final class Release implements Runnable {
        private final long handle;

        Release(long handle) {
            this.handle = handle;
        }

        @Override
        public void run() {
            nativeRelease(handle);
        }
    }

    private static native void nativeInvoke(long handle, String method, int[] kinds, Object[] args);

    private static native void nativeRelease(long handle);
}
