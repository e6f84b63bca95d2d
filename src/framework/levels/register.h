#pragma once
namespace framework::levels {
void RegisterComponents();
}
