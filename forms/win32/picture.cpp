#include "forms/win32/picture.h"

#include <ole2.h>
#include <olectl.h>

#include <cstring>

#include "common/win32/system_library.h"

namespace quorvel::forms {
namespace {

// OLE's picture loader, loaded when a picture is first decoded (only the preview needs it).
struct Ole {
  decltype(&CoInitializeEx) initialise =
      SystemFunction<decltype(CoInitializeEx)>("ole32.dll", "CoInitializeEx");
  decltype(&CoUninitialize) uninitialise =
      SystemFunction<decltype(CoUninitialize)>("ole32.dll", "CoUninitialize");
  decltype(&CreateStreamOnHGlobal) createStream =
      SystemFunction<decltype(CreateStreamOnHGlobal)>("ole32.dll", "CreateStreamOnHGlobal");
  decltype(&OleLoadPicture) loadPicture =
      SystemFunction<decltype(OleLoadPicture)>("oleaut32.dll", "OleLoadPicture");
  bool Complete() const { return initialise && uninitialise && createStream && loadPicture; }
};

const Ole& OleLibrary() {
  static const Ole ole;
  return ole;
}

// COM for the length of a decode (the JPEG decoder is a COM component).
class ComScope {
 public:
  ComScope() : initialised_(SUCCEEDED(OleLibrary().initialise(nullptr, COINIT_APARTMENTTHREADED))) {}
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
  ~ComScope() {
    if (initialised_) OleLibrary().uninitialise();
  }

 private:
  bool initialised_;
};

template <typename Interface>
class ComPointer {
 public:
  ComPointer() = default;
  ComPointer(const ComPointer&) = delete;
  ComPointer& operator=(const ComPointer&) = delete;
  ~ComPointer() {
    if (pointer_) pointer_->Release();
  }
  Interface** Out() { return &pointer_; }
  Interface* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

 private:
  Interface* pointer_ = nullptr;
};

}  // namespace

Picture Picture::Decode(const void* bytes, std::size_t size) {
  Picture picture;
  if (!bytes || size == 0 || !OleLibrary().Complete()) return picture;
  ComScope com;

  // The stream takes the memory and frees it when it is released.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!memory) return picture;
  if (void* target = GlobalLock(memory)) {
    std::memcpy(target, bytes, size);
    GlobalUnlock(memory);
  }
  ComPointer<IStream> stream;
  if (FAILED(OleLibrary().createStream(memory, TRUE, stream.Out()))) {
    GlobalFree(memory);
    return picture;
  }
  ComPointer<IPicture> decoded;
  if (FAILED(OleLibrary().loadPicture(stream.operator->(), static_cast<LONG>(size), FALSE, IID_IPicture,
                                      reinterpret_cast<void**>(decoded.Out())))) {
    return picture;
  }
  OLE_HANDLE handle = 0;
  SHORT type = PICTYPE_NONE;
  if (FAILED(decoded->get_Type(&type)) || type != PICTYPE_BITMAP || FAILED(decoded->get_Handle(&handle))) {
    return picture;
  }
  // A copy of our own, so the picture outlives the decoder's object.
  HBITMAP source = reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle));
  return Holding(static_cast<HBITMAP>(CopyImage(source, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

Picture Picture::FromResource(int id) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10));  // RT_RCDATA
  if (!resource) return Picture();
  HGLOBAL loaded = LoadResource(module, resource);  // resources are never freed
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  return Decode(bytes, SizeofResource(module, resource));
}

Picture Picture::FromBitmapResource(int id) {
  return Holding(static_cast<HBITMAP>(
      LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

Picture Picture::Holding(HBITMAP bitmap) {
  Picture picture;
  picture.bitmap_.Reset(bitmap);
  BITMAP info{};
  if (picture.bitmap_ && GetObjectA(picture.bitmap_.Get(), sizeof info, &info)) {
    picture.width_ = info.bmWidth;
    picture.height_ = info.bmHeight;
  }
  return picture;
}

}  // namespace quorvel::forms
