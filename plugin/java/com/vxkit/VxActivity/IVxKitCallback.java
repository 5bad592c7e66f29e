package com.vxkit.VxActivity;

/** The callback interface of every plug-in result: one overload per shape of result. */
public interface IVxKitCallback {
    void OnCallback();
    void OnCallback(String message);
    void OnCallback(String messageString, boolean messageBool);
    void OnCallback(String messageString, int messageInt);
    void OnCallback(String messageString1, String messageString2);
    void OnCallback(String messageString1, String messageString2, boolean messageBool1, boolean messageBool2);
    void OnCallback(boolean messageBool);
    void OnCallback(int messageInt);
    void OnCallback(String messageString1, String messageString2, String messageString3, int messageInt);
    void OnCallback(String messageString1, String messageString2, int messageInt);
    void OnCallback(String messageString1, String messageString2, int messageInt1, int messageInt2);
    void OnCallback(int messageInt, boolean messageBool);
    void OnCallback(String[] messageStringArray);
    void OnCallback(int v1, String v2, String v3);
    void OnCallback(int v1, String v2);
    void OnCallback(int v1, int v2, String v3);
    void OnCallback(int v1, int v2, int v3, String v4);
}
