#pragma once

#include <string>
#include <utility>

namespace VantorEngine {

// A keyed value of a localization table.
template <class T>
struct KeyValue {
    std::string _key;
    T _value;
    KeyValue(std::string key, T value) : _key(std::move(key)), _value(std::move(value)) {}
};

// Sounds and sprites are named: a clip of the sound recipes, a sprite of the sprite recipes.
using AudioClipName = std::string;
using SpriteName = std::string;

using StringKV = KeyValue<std::string>;
using AudioClipKV = KeyValue<AudioClipName>;
using SpriteKV = KeyValue<SpriteName>;

}  // namespace VantorEngine
