#pragma once
// The gameplay-recording service's native library, as far as the game calls it. This
// stand-in forwards each call to the service's Java class com.kamcord.android.Kamcord
// in the running Java VM, where the recording itself would live.

#ifdef __cplusplus
extern "C" {
#endif

void Kamcord_StartRecording(void);
void Kamcord_StopRecording(void);
void Kamcord_Pause(void);
void Kamcord_Resume(void);
// Non-zero while the recording is paused.
int Kamcord_IsPaused(void);
void Kamcord_SetVideoTitle(const char* title);
// The share views' texts.
void Kamcord_SetFacebookDescription(const char* description);
void Kamcord_SetYouTubeSettings(const char* description, const char* tags);
void Kamcord_SetTwitterDescription(const char* description);
void Kamcord_SetDefaultEmailSubject(const char* subject);
void Kamcord_SetDefaultEmailBody(const char* body);
void Kamcord_ShowView(void);
void Kamcord_ShowWatchView(void);

#ifdef __cplusplus
}
#endif
