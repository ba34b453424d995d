// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the real window in a test: a program path in a fresh folder (where the
// test puts its slogi.txt), the error box replaced by a recorder, and the
// shared state fresh for each test. Speech goes to a recording fake.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/SharedState.h"
#include "app/Unit1.h"
#include "platform/Application.h"
#include "platform/ProgramPath.h"
#include "tests/fakes/FakeSpeech.h"
#include "tests/support/TempDir.h"

namespace testsupport {

class FormFixture : public ::testing::Test {
protected:
    TempDir programDir;
    std::vector<std::string> errors;  // every message the error box was given
    // The speech engine the window talks to; a test may set it up (voices,
    // failures) before StartProgram, or replace it.
    std::unique_ptr<FakeSpeechEngine> engine = std::make_unique<FakeSpeechEngine>();
    std::unique_ptr<TForm1> form;

    void SetUp() override {
        State = SharedState{};
        platform::OverrideProgramFilePath(programDir.File("Project1"));
        platform::Application->RecordErrorsInsteadOfBoxForUnitTests(
            [this](const std::string&, const std::string& message) { errors.push_back(message); });
    }

    void TearDown() override {
        form.reset();
        State = SharedState{};
        engine.reset();
        platform::Application->RecordErrorsInsteadOfBoxForUnitTests(nullptr);
        platform::OverrideProgramFilePath("");
    }

    std::string DictionaryFile() const { return programDir.File("slogi.txt"); }
    void WriteDictionary(const std::string& text) { WriteFile(DictionaryFile(), text); }

    // Creates and shows the window; creating it runs its start-up.
    void StartProgram() {
        form = std::make_unique<TForm1>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

    std::string LabelText(QLabel* label) const { return label->text().toStdString(); }
};

}  // namespace testsupport
