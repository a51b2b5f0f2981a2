#pragma once
// What every user of COM needs: a pointer that releases, and a failed call
// as the program's error.
#include <objbase.h>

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

// A failed COM call as the program's error, with the system's text for it.
[[noreturn]] void RaiseOleError(HRESULT hr);
