// Sound, speech and beeps on Windows: the "winner" WAVE resource through
// PlaySound, MessageBeep, and the speech voice through COM.
#include <windows.h>
// Left out of <windows.h> by WIN32_LEAN_AND_MEAN.
#include <mmsystem.h>
#include <objbase.h>

#include <memory>

#include "platform/audio.h"
#include "platform/win32/host.h"

namespace {

// The part of the speech voice's interface this program calls, by its place
// in the interface's method table: IUnknown (0 to 2), the notify source (3 to
// 9), the event source (10 to 12), then the voice's own methods from 13.
struct SpVoice;
using Method = void*;
struct SpVoiceMethods {
  HRESULT(STDMETHODCALLTYPE* QueryInterface)(SpVoice*, REFIID, void**);
  ULONG(STDMETHODCALLTYPE* AddRef)(SpVoice*);
  ULONG(STDMETHODCALLTYPE* Release)(SpVoice*);
  Method SetNotifySink;
  HRESULT(STDMETHODCALLTYPE* SetNotifyWindowMessage)(SpVoice*, HWND, UINT, WPARAM, LPARAM);
  Method SetNotifyCallbackFunction;
  Method SetNotifyCallbackInterface;
  Method SetNotifyWin32Event;
  Method WaitForNotifyEvent;
  Method GetNotifyEventHandle;
  HRESULT(STDMETHODCALLTYPE* SetInterest)(SpVoice*, ULONGLONG, ULONGLONG);
  Method GetEvents;
  Method GetInfo;
  Method SetOutput;
  Method GetOutputObjectToken;
  Method GetOutputStream;
  Method Pause;
  Method Resume;
  Method SetVoice;
  Method GetVoice;
  HRESULT(STDMETHODCALLTYPE* Speak)(SpVoice*, LPCWSTR, DWORD, ULONG*);
};
struct SpVoice {
  const SpVoiceMethods* methods;
};

// {6C44DF74-72B9-4992-A1EC-EF996E0422D4}
constexpr GUID IID_SpVoice = {
    0x6C44DF74, 0x72B9, 0x4992, {0xA1, 0xEC, 0xEF, 0x99, 0x6E, 0x04, 0x22, 0xD4}};

constexpr DWORD SPF_ASYNC = 1;

struct VoiceRelease {
  void operator()(SpVoice* voice) const { voice->methods->Release(voice); }
};
std::unique_ptr<SpVoice, VoiceRelease> voice;

}  // namespace

void SoundPlayWinner() {
  PlaySoundW(L"winner", GetModuleHandleW(nullptr), SND_RESOURCE | SND_NODEFAULT);
}

void SystemBeep() { MessageBeep(0); }

bool VoiceCreate() {
  CLSID spVoice{};
  if (FAILED(CLSIDFromProgID(L"SAPI.SpVoice", &spVoice))) return false;
  void* created = nullptr;
  if (FAILED(CoCreateInstance(spVoice, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                              IID_SpVoice, &created)) ||
      created == nullptr)
    return false;
  voice.reset(static_cast<SpVoice*>(created));
  return true;
}

void VoiceSetInterest(uint64_t eventInterest, uint64_t queuedInterest) {
  if (voice) voice->methods->SetInterest(voice.get(), eventInterest, queuedInterest);
}

void VoiceSetNotifyWindowMessage(uint32_t message) {
  if (voice) voice->methods->SetNotifyWindowMessage(voice.get(), MainHwnd(), message, 0, 0);
}

void VoiceSpeak(const std::u16string& text) {
  if (!voice) return;
  std::wstring wide(text.begin(), text.end());
  voice->methods->Speak(voice.get(), wide.c_str(), SPF_ASYNC, nullptr);
}

void VoiceDestroy() { voice.reset(); }
