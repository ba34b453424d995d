// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The object table: what the system's object runtime does for the program,
// kept to the part it uses. Classes are found by id through their factory;
// a running object is published under its class id and held by one counted
// reference until it is revoked.
#include <map>
#include <mutex>
#include <utility>

#include "speech/SpeechLib_TLB.h"

namespace SpeechLib {

namespace {

struct ObjectTable {
    std::mutex lock;
    std::map<GUID, ClassFactory> classes;
    std::map<GUID, ComPtr<IUnknown>> running;
};

// Never destroyed: objects still registered when the program ends may belong
// to code whose statics are already gone, so releasing them at exit could
// call into freed memory. The process is ending anyway.
ObjectTable& Table() {
    static ObjectTable* table = new ObjectTable;
    return *table;
}

}  // namespace

// Factories and objects are always called, and released, outside the lock:
// a factory may create other objects, and a destructor may revoke its own
// registration, both of which come back into the table.

void CoRegisterClass(const GUID& clsid, ClassFactory factory) {
    ClassFactory previous;
    {
        std::lock_guard<std::mutex> guard(Table().lock);
        ClassFactory& slot = Table().classes[clsid];
        previous = std::exchange(slot, std::move(factory));
        if (!slot) Table().classes.erase(clsid);  // registering nothing is revoking
    }
}

void CoRevokeClass(const GUID& clsid) {
    ClassFactory previous;
    {
        std::lock_guard<std::mutex> guard(Table().lock);
        auto it = Table().classes.find(clsid);
        if (it == Table().classes.end()) return;
        previous = std::move(it->second);
        Table().classes.erase(it);
    }
}

HRESULT CoCreateInstance(const GUID& clsid, const GUID& iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    ClassFactory factory;
    {
        std::lock_guard<std::mutex> guard(Table().lock);
        auto it = Table().classes.find(clsid);
        if (it == Table().classes.end()) return REGDB_E_CLASSNOTREG;
        factory = it->second;
    }
    return factory(iid, out);
}

HRESULT RegisterActiveObject(const GUID& clsid, IUnknown* object) {
    if (!object) return E_INVALIDARG;
    ComPtr<IUnknown> held(object);
    {
        std::lock_guard<std::mutex> guard(Table().lock);
        Table().running[clsid].Swap(held);  // a newer object replaces the older one
    }
    return S_OK;  // `held` now releases the replaced object, outside the lock
}

HRESULT RevokeActiveObject(const GUID& clsid) {
    ComPtr<IUnknown> released;
    {
        std::lock_guard<std::mutex> guard(Table().lock);
        auto it = Table().running.find(clsid);
        if (it == Table().running.end()) return MK_E_UNAVAILABLE;
        released = std::move(it->second);
        Table().running.erase(it);
    }
    return S_OK;
}

HRESULT GetActiveObject(const GUID& clsid, IUnknown** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    std::lock_guard<std::mutex> guard(Table().lock);
    auto it = Table().running.find(clsid);
    if (it == Table().running.end()) return MK_E_UNAVAILABLE;
    ComPtr<IUnknown> copy = it->second;
    *out = copy.Detach();
    return S_OK;
}

}  // namespace SpeechLib
