// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the command line says of an error the layers below raised. Those
// layers serve the window too, so an error whose remedy is an option
// (--voice, --dictionary, --pad) or a control of the window ("LoadDic")
// comes up as a typed error holding its facts, and each front end puts it in
// its own words: here the options, with numbers in the locale's form; the
// window's box in app/WindowMessages.
#pragma once

#include <exception>
#include <string>

namespace app {

// The message for `error`, in the user's language: a typed error of the
// lower layers worded for the command line, anything else its own text.
std::string CommandLineMessage(const std::exception& error);

}  // namespace app
