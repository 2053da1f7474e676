package com.corvane.kelvarolead;

import android.app.Activity;
import android.content.DialogInterface;
import android.hardware.biometrics.BiometricManager;
import android.hardware.biometrics.BiometricPrompt;
import android.os.Build;
import android.os.CancellationSignal;

// Fingerprint or face for the app lock, through the platform's own prompt, which any activity can
// show (Android 11 and later, where the authenticators are asked for by strength). Each ask is
// answered exactly once, through onAnswer with the id the app gave.
public final class LockBiometrics {
    private static final int AUTHENTICATORS =
            BiometricManager.Authenticators.BIOMETRIC_STRONG | BiometricManager.Authenticators.BIOMETRIC_WEAK;

    private LockBiometrics() {}

    public static boolean available(Activity activity) {
        if (Build.VERSION.SDK_INT < Build.VERSION_CODES.R) return false;
        BiometricManager manager = activity.getSystemService(BiometricManager.class);
        return manager != null && manager.canAuthenticate(AUTHENTICATORS) == BiometricManager.BIOMETRIC_SUCCESS;
    }

    public static void ask(final Activity activity, final String title, final String cancel, final long id) {
        if (Build.VERSION.SDK_INT < Build.VERSION_CODES.R) {
            onAnswer(id, false);
            return;
        }
        activity.runOnUiThread(new Runnable() {
            @Override
            public void run() {
                final boolean[] answered = {false};
                final Runnable no = new Runnable() {
                    @Override
                    public void run() {
                        if (answered[0]) return;
                        answered[0] = true;
                        onAnswer(id, false);
                    }
                };
                try {
                    BiometricPrompt prompt = new BiometricPrompt.Builder(activity)
                            .setTitle(title)
                            .setAllowedAuthenticators(AUTHENTICATORS)
                            .setNegativeButton(cancel, activity.getMainExecutor(),
                                    new DialogInterface.OnClickListener() {
                                        @Override
                                        public void onClick(DialogInterface dialog, int which) {
                                            no.run();
                                        }
                                    })
                            .build();
                    prompt.authenticate(new CancellationSignal(), activity.getMainExecutor(),
                            new BiometricPrompt.AuthenticationCallback() {
                                @Override
                                public void onAuthenticationSucceeded(BiometricPrompt.AuthenticationResult result) {
                                    if (answered[0]) return;
                                    answered[0] = true;
                                    onAnswer(id, true);
                                }

                                @Override
                                public void onAuthenticationError(int code, CharSequence message) {
                                    no.run();
                                }
                                // A finger not recognised leaves the prompt open for another try.
                            });
                } catch (RuntimeException e) {
                    no.run();
                }
            }
        });
    }

    private static native void onAnswer(long id, boolean confirmed);
}
