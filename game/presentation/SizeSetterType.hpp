#pragma once

// What an ObjectSizeSetter places: an interface element (anchored position) or a scene object
// (world position).
enum class SizeSetterType { UI = 0, World = 1 };
