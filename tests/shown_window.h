#pragma once
// A fresh main window for each test, shown and active, as the pupil finds it.

#include "form.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

class ShownWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        form_ = std::make_unique<TFm>();
        form_->show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }

    std::unique_ptr<TFm> form_;
};
