// Gestalt: to be written
#pragma once
