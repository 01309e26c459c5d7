// TextEncodingConverter: to be written
#pragma once
