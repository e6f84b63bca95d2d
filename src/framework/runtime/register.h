#pragma once
namespace framework::runtime {
void RegisterComponents();
}
