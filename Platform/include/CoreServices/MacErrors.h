// MacErrors: to be written
#pragma once
