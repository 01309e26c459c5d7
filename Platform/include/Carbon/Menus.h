// Menus: to be written
#pragma once
