// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The object model under the speech objects: status codes, identifiers,
// counted references (ComPtr), reference counting and interface lookup for an
// implementation (ComObject), the description a failed call leaves behind,
// and OleCheck, which turns a failed status into an exception.
//
// It has the shape of the system object model the speech automation objects
// were built on: every member returns a status code (negative means failure),
// interfaces are asked for by id, and an object that fails may leave a
// readable description with SetErrorInfo. The speech interfaces, their ids
// and the components are in SpeechLib_TLB.h.
#pragma once

#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/Exceptions.h"

namespace SpeechLib {

// ---------------------------------------------------------------- status codes
using HRESULT = int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFF);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154);
constexpr HRESULT MK_E_UNAVAILABLE = static_cast<HRESULT>(0x800401E3);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003);
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006);
constexpr HRESULT CONNECT_E_NOCONNECTION = static_cast<HRESULT>(0x80040200);

constexpr bool Succeeded(HRESULT hr) { return hr >= 0; }
constexpr bool Failed(HRESULT hr) { return hr < 0; }

// ------------------------------------------------------------------ identifiers
struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];

    // Field by field, so ids can key ordered maps as they are.
    friend constexpr auto operator<=>(const GUID&, const GUID&) = default;
};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
std::string GuidToString(const GUID& id);

inline constexpr GUID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Every interface names its own id and answers whether a requested id is it or
// one of its bases, so ComObject can answer QueryInterface without a table.
struct IUnknown {
    static constexpr const GUID& iid = IID_IUnknown;
    static bool Is(const GUID& id) { return id == IID_IUnknown; }

    virtual HRESULT QueryInterface(const GUID& id, void** out) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

// ------------------------------------------------------------ counted references
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    explicit ComPtr(T* p) : p_(p) {
        if (p_) p_->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.p_) {}
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ~ComPtr() { Reset(); }

    ComPtr& operator=(const ComPtr& other) {
        ComPtr(other).Swap(*this);
        return *this;
    }
    ComPtr& operator=(ComPtr&& other) noexcept {
        ComPtr(std::move(other)).Swap(*this);
        return *this;
    }
    ComPtr& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    // Takes over a reference the caller already owns (no AddRef).
    static ComPtr Adopt(T* p) {
        ComPtr r;
        r.p_ = p;
        return r;
    }

    void Reset() {
        if (T* p = std::exchange(p_, nullptr)) p->Release();
    }
    void Swap(ComPtr& other) noexcept { std::swap(p_, other.p_); }
    T* Detach() { return std::exchange(p_, nullptr); }
    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // For out-parameters: drops what is held, then hands out the slot.
    T** Put() {
        Reset();
        return &p_;
    }

    // QueryInterface into another counted reference.
    template <class U>
    HRESULT As(ComPtr<U>* out) const {
        if (!p_) return E_POINTER;
        return p_->QueryInterface(U::iid, reinterpret_cast<void**>(out->Put()));
    }

private:
    T* p_ = nullptr;
};

// Reference counting and QueryInterface for a class implementing Interfaces.
// The first interface answers for IUnknown.
template <class... Interfaces>
class ComObject : public Interfaces... {
public:
    uint32_t AddRef() override { return ++refs_; }
    uint32_t Release() override {
        uint32_t left = --refs_;
        if (left == 0) delete this;
        return left;
    }
    HRESULT QueryInterface(const GUID& id, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        (void)((Interfaces::Is(id) ? (*out = static_cast<Interfaces*>(this), true) : false) || ...);
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

private:
    std::atomic<uint32_t> refs_{0};
};

// Makes a new object held by one counted reference.
template <class T, class... Args>
ComPtr<T> MakeCom(Args&&... args) {
    return ComPtr<T>(new T(std::forward<Args>(args)...));
}

// ---------------------------------------------------------------- error info
// An object that fails may leave a description for its caller; the next
// failure check takes it (and clears it).
void SetErrorInfo(std::u16string description);
bool TakeErrorInfo(std::u16string* description);
void ClearErrorInfo();

// Text the system has for a status code, empty when it has none.
std::u16string SystemErrorText(HRESULT hr);

// Raised for any failed speech call; the message is 8-bit text.
class EOleException : public platform::Exception {
public:
    EOleException(const std::string& message, HRESULT code) : platform::Exception(message), code_(code) {}
    HRESULT ErrorCode() const { return code_; }

private:
    HRESULT code_;
};

// Throws EOleException for a failed status: the description the object left,
// else the system's text for the code, else "OLE error %.8x".
void OleCheck(HRESULT hr);

}  // namespace SpeechLib
