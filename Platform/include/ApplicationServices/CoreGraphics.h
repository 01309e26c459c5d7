// Core Graphics: geometry, affine transforms, data providers, PNG images and contexts on ports.
#pragma once
#include <stdbool.h>
#include <stddef.h>
#include <CoreFoundation/CFURL.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef double CGFloat;

// A point in user space.
struct CGPoint {
  CGFloat x;
  CGFloat y;
};
typedef struct CGPoint CGPoint;

// A size in user space.
struct CGSize {
  CGFloat width;
  CGFloat height;
};
typedef struct CGSize CGSize;

// A rectangle: origin and size.
struct CGRect {
  CGPoint origin;
  CGSize size;
};
typedef struct CGRect CGRect;

// The matrix [a b 0; c d 0; tx ty 1]: x' = a x + c y + tx, y' = b x + d y + ty.
struct CGAffineTransform {
  CGFloat a, b, c, d;
  CGFloat tx, ty;
};
typedef struct CGAffineTransform CGAffineTransform;

typedef struct CGContext* CGContextRef;
typedef struct CGImage* CGImageRef;
typedef struct CGDataProvider* CGDataProviderRef;

typedef int32_t CGColorRenderingIntent;
enum {
  kCGRenderingIntentDefault = 0,
  kCGRenderingIntentAbsoluteColorimetric = 1,
  kCGRenderingIntentRelativeColorimetric = 2,
  kCGRenderingIntentPerceptual = 3,
  kCGRenderingIntentSaturation = 4
};

extern const CGAffineTransform CGAffineTransformIdentity;

// Geometry.
// Returns the point (x, y).
CGPoint CGPointMake(CGFloat x, CGFloat y);
// Returns the size (width, height).
CGSize CGSizeMake(CGFloat width, CGFloat height);
// Returns the rectangle with that origin and size.
CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height);
// Returns the transform with those six entries.
CGAffineTransform CGAffineTransformMake(CGFloat a, CGFloat b, CGFloat c, CGFloat d, CGFloat tx, CGFloat ty);
// Returns t1 followed by t2.
CGAffineTransform CGAffineTransformConcat(CGAffineTransform t1, CGAffineTransform t2);
// Returns the inverse, or the transform unchanged when it cannot be inverted.
CGAffineTransform CGAffineTransformInvert(CGAffineTransform t);
// Returns the point mapped through the transform.
CGPoint CGPointApplyAffineTransform(CGPoint point, CGAffineTransform t);

// Data providers and images.
// Creates a provider of a file's bytes named by a file URL; null when unreadable.
CGDataProviderRef CGDataProviderCreateWithURL(CFURLRef url);
// Creates a provider of a file's bytes named by a POSIX path; null when unreadable.
CGDataProviderRef CGDataProviderCreateWithFilename(const char* path);
// Adds a reference; returns the provider.
CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider);
// Drops a reference; null is ignored.
void CGDataProviderRelease(CGDataProviderRef provider);
// Decodes the provider's bytes as a PNG image; null when they are not one.
CGImageRef CGImageCreateWithPNGDataProvider(CGDataProviderRef source, const CGFloat decode[], bool shouldInterpolate,
                                            CGColorRenderingIntent intent);
// Adds a reference; returns the image.
CGImageRef CGImageRetain(CGImageRef image);
// Drops a reference; null is ignored.
void CGImageRelease(CGImageRef image);
// The image's width in pixels.
size_t CGImageGetWidth(CGImageRef image);
// The image's height in pixels.
size_t CGImageGetHeight(CGImageRef image);

// Contexts.
// Saves the transform.
void CGContextSaveGState(CGContextRef context);
// Restores the transform last saved.
void CGContextRestoreGState(CGContextRef context);
// Moves the user-space origin by (tx, ty).
void CGContextTranslateCTM(CGContextRef context, CGFloat tx, CGFloat ty);
// Scales user space by (sx, sy).
void CGContextScaleCTM(CGContextRef context, CGFloat sx, CGFloat sy);
// Applies a transform to user space.
void CGContextConcatCTM(CGContextRef context, CGAffineTransform t);
// Returns the transform from user space to the port's (bottom-up) space.
CGAffineTransform CGContextGetCTM(CGContextRef context);
// Draws the image scaled into the rectangle (user space); recorded on the port.
void CGContextDrawImage(CGContextRef context, CGRect rect, CGImageRef image);
// Nothing to flush: drawing is recorded at once.
void CGContextFlush(CGContextRef context);
// Nothing to synchronize: drawing is recorded at once.
void CGContextSynchronize(CGContextRef context);

#ifdef __cplusplus
}
#endif
