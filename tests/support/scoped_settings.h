// Settings a test changes, put back however the test ends. A failed ASSERT returns from the test
// body past any restore written at its end, but never past a destructor: a fixture holds one of
// these, changes the settings through it, and its tests note through it what they change too.
// Header-only; a test program that uses it links vexu_settings.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/app_data.h"

class TScopedSettings {
public:
    TScopedSettings() = default;
    // Sets each (key, number).
    TScopedSettings(std::initializer_list<std::pair<int, int>> numbers)
    {
        for (auto [key, value] : numbers)
            SetInt(key, value);
    }
    // Puts back every noted value, the latest noted first (a folder only while it exists, as the
    // settings take no other).
    ~TScopedSettings()
    {
        for (auto it = strings_.rbegin(); it != strings_.rend(); ++it)
            AppData.SetString(it->first, it->second);
        for (auto it = numbers_.rbegin(); it != numbers_.rend(); ++it)
            AppData.SetInt(it->first, it->second);
    }
    TScopedSettings(const TScopedSettings&) = delete;
    TScopedSettings& operator=(const TScopedSettings&) = delete;

    void SetInt(int key, int value)
    {
        Keep(key);
        AppData.SetInt(key, value);
    }
    void SetString(int key, std::string_view value)
    {
        KeepString(key);
        AppData.SetString(key, value);
    }
    // Notes a setting that the code under test may change, to be put back with the others; a key
    // noted before keeps its first value.
    void Keep(int key)
    {
        for (const auto& noted : numbers_)
            if (noted.first == key)
                return;
        numbers_.emplace_back(key, AppData.GetInt(key));
    }
    void KeepString(int key)
    {
        for (const auto& noted : strings_)
            if (noted.first == key)
                return;
        std::string value;
        AppData.GetString(key, value);
        strings_.emplace_back(key, std::move(value));
    }

private:
    std::vector<std::pair<int, int>> numbers_;
    std::vector<std::pair<int, std::string>> strings_;
};
