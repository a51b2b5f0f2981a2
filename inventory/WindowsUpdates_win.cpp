// The installed updates from WMI's quick-fix-engineering class, through the
// scripting objects and late binding.
#include <objbase.h>
#include <oleauto.h>
#include <windows.h>

#include <vector>

#include "base/Com_win.h"
#include "base/WinText_win.h"
#include "inventory/IconBitmap_win.h"
#include "inventory/WindowsUpdates.h"

namespace {

void Check(HRESULT hr) {
  if (FAILED(hr)) RaiseOleError(hr);
}

// A VARIANT cleared when it goes out of scope.
struct TVariant : VARIANT {
  TVariant() { VariantInit(this); }
  ~TVariant() { VariantClear(this); }
  TVariant(const TVariant&) = delete;
  TVariant& operator=(const TVariant&) = delete;
};

// Arguments go to Invoke in reverse order; Invoke clears them after the call.
// Property reads ask for "property or method", as late binding does (Wine's
// WMI objects answer nothing else).
void PushText(std::vector<VARIANTARG>& args, const std::u16string& text) {
  VARIANTARG v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(W(text));
  args.insert(args.begin(), v);
}

void PushInt(std::vector<VARIANTARG>& args, long value) {
  VARIANTARG v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = value;
  args.insert(args.begin(), v);
}

void PushNothing(std::vector<VARIANTARG>& args) {
  VARIANTARG v;
  VariantInit(&v);
  v.vt = VT_DISPATCH;
  v.pdispVal = nullptr;
  args.insert(args.begin(), v);
}

HRESULT Invoke(IDispatch* object, const std::u16string& name, WORD kind, std::vector<VARIANTARG>& args,
               VARIANT* result) {
  std::wstring n = Wide(name);
  LPOLESTR names[] = {n.data()};
  DISPID id;
  HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (SUCCEEDED(hr)) {
    DISPPARAMS params = {args.data(), nullptr, static_cast<UINT>(args.size()), 0};
    hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &params, result, nullptr, nullptr);
  }
  for (auto& a : args) VariantClear(&a);
  args.clear();
  return hr;
}

TComPtr<IDispatch> TakeDispatch(VARIANT& v) {
  TComPtr<IDispatch> d;
  if (v.vt == VT_DISPATCH && v.pdispVal) {
    v.pdispVal->AddRef();
    d.Attach(v.pdispVal);
  } else {
    RaiseOleError(DISP_E_TYPEMISMATCH);
  }
  return d;
}

class WmiRecord : public IQfeRecord {
public:
  explicit WmiRecord(IDispatch* object) { object_.Attach(object); }
  std::optional<std::u16string> Property(std::u16string_view name) override {
    std::vector<VARIANTARG> none;
    TVariant value;
    Check(Invoke(object_.Get(), std::u16string(name), DISPATCH_PROPERTYGET | DISPATCH_METHOD, none, &value));
    if (value.vt == VT_NULL) return std::nullopt;
    if (value.vt == VT_EMPTY) return std::u16string();
    Check(VariantChangeType(&value, &value, 0, VT_BSTR));
    return U(value.bstrVal, SysStringLen(value.bstrVal));
  }

private:
  TComPtr<IDispatch> object_;
};

class WmiSource : public IQfeSource {
public:
  WmiSource() {
    CLSID locatorClass;
    Check(CLSIDFromProgID(L"WbemScripting.SWbemLocator", &locatorClass));
    TComPtr<IDispatch> locator;
    Check(CoCreateInstance(locatorClass, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                           reinterpret_cast<void**>(locator.Put())));
    std::vector<VARIANTARG> args;
    for (const char16_t* text : {u".", u"", u"", u"", u"", u""}) PushText(args, text);
    PushInt(args, 0);
    PushNothing(args);
    TVariant services;
    Check(Invoke(locator.Get(), u"ConnectServer", DISPATCH_METHOD, args, &services));

    PushText(args, u"Select * From Win32_QuickFixEngineering");
    PushText(args, u"WQL");
    PushInt(args, 16);
    PushNothing(args);
    TVariant set;
    Check(Invoke(TakeDispatch(services).Get(), u"ExecQuery", DISPATCH_METHOD, args, &set));
    set_ = TakeDispatch(set);
  }

  int Count() override {
    std::vector<VARIANTARG> none;
    TVariant count;
    Check(Invoke(set_.Get(), u"Count", DISPATCH_PROPERTYGET | DISPATCH_METHOD, none, &count));
    Check(VariantChangeType(&count, &count, 0, VT_I4));
    return count.lVal;
  }

  std::unique_ptr<IQfeRecord> Next() override {
    if (!enum_) OpenEnumerator();
    TVariant item;
    ULONG fetched = 0;
    if (enum_->Next(1, &item, &fetched) != S_OK || fetched != 1) return nullptr;
    TComPtr<IDispatch> object = TakeDispatch(item);
    IDispatch* raw = object.Get();
    raw->AddRef();
    return std::make_unique<WmiRecord>(raw);
  }

private:
  void OpenEnumerator() {
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    TVariant value;
    Check(set_->Invoke(DISPID_NEWENUM, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET | DISPATCH_METHOD, &none,
                       &value, nullptr, nullptr));
    if (value.vt != VT_UNKNOWN && value.vt != VT_DISPATCH) RaiseOleError(DISP_E_TYPEMISMATCH);
    Check(value.punkVal->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(enum_.Put())));
  }

  TComPtr<IDispatch> set_;
  TComPtr<IEnumVARIANT> enum_;
};

}  // namespace

std::unique_ptr<IQfeSource> OpenSystemQfeSource() { return std::make_unique<WmiSource>(); }
TBitmap SystemUpdateIcon() { return DrawIconBitmap(u"user32.dll", 0); }
