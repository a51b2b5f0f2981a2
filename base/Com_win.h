#pragma once
// What every user of COM needs: a pointer that releases, and a failed call
// as the program's error.
#include <objbase.h>

#include <string>
#include <string_view>

// A COM pointer released when it goes out of scope.
template <class T>
class TComPtr {
public:
  TComPtr() = default;
  ~TComPtr() { Release(); }
  TComPtr(const TComPtr&) = delete;
  TComPtr& operator=(const TComPtr&) = delete;
  TComPtr(TComPtr&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
  TComPtr& operator=(TComPtr&& other) noexcept {
    if (this != &other) Attach(other.p_), other.p_ = nullptr;
    return *this;
  }
  T* operator->() const { return p_; }
  T* Get() const { return p_; }
  T** Put() {
    Release();
    return &p_;
  }
  void Release() {
    if (p_) p_->Release();
    p_ = nullptr;
  }
  void Attach(T* p) {
    Release();
    p_ = p;
  }
  explicit operator bool() const { return p_ != nullptr; }

private:
  T* p_ = nullptr;
};

// The reference count of an object that serves a COM interface; it deletes
// itself with the last reference.
template <class Interface>
class TRefCounted : public Interface {
public:
  virtual ~TRefCounted() = default;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG n = --refs_;
    if (n == 0) delete this;
    return n;
  }

private:
  ULONG refs_ = 1;
};

// A copy of a text in the task allocator, for a COM caller to free; null for
// no text.
LPWSTR CoTaskString(std::u16string_view text);
// Copies a task-allocator string and frees it.
std::u16string TakeCoString(LPWSTR& s);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", as the registry names classes.
std::u16string GuidText(const GUID& guid);

// A failed COM call as the program's error, with the system's text for it.
[[noreturn]] void RaiseOleError(HRESULT hr);
