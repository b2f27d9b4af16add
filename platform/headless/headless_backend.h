// The headless backend: a full backend without a screen. It records every message box and answers
// from a script that the test fills; an unscripted box answers its default button.
#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/backend.h"

struct TMessageBoxRecord {
    std::string text;
    std::string caption;
    unsigned flags = 0;
    int result = 0;
};

class THeadlessBackend : public TBackend {
public:
    // The process-wide headless backend, installed by default.
    static THeadlessBackend& Instance();

    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;

    // Answers for the next boxes, oldest first.
    void ScriptAnswers(std::initializer_list<int> answers) { answers_.insert(answers_.end(), answers); }
    // Every box shown since the last Reset.
    const std::vector<TMessageBoxRecord>& Boxes() const { return boxes_; }
    // Forgets the boxes shown and the answers not used.
    void Reset();

private:
    std::deque<int> answers_;
    std::vector<TMessageBoxRecord> boxes_;
};
