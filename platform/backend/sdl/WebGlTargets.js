// The browser build's WebGL, as SDL's GL renderer uses it. SDL asks whether a texture it draws into
// is complete each time it makes it the target, every frame; WebGL answers only after a round trip
// to the browser's GPU process that waits for all the drawing before it. A framebuffer with the same
// texture attached is as complete as it was (an RGBA texture always is, in WebGL), so each pairing
// is asked once. Both names: SDL reaches the functions through the emscripten_gl ones.
var SalonWebGlTargets = {
  glFramebufferTexture2D: function (target, attachment, textarget, texture, level) {
    GLctx.framebufferTexture2D(target, attachment, textarget, GL.textures[texture], level);
    // Texture names are never reused: the name tells the attachment.
    var bound = target === 0x8D40 /* FRAMEBUFFER */ ? GLctx.getParameter(0x8CA6 /* FRAMEBUFFER_BINDING */) : null;
    if (bound) bound.salonAttached = attachment + ',' + textarget + ',' + texture + ',' + level;
  },
  glCheckFramebufferStatus: function (target) {
    var bound = target === 0x8D40 ? GLctx.getParameter(0x8CA6) : null;
    if (bound && bound.salonAttached !== undefined && bound.salonComplete === bound.salonAttached) return 0x8CD5;
    var status = GLctx.checkFramebufferStatus(target);
    if (bound) bound.salonComplete = status === 0x8CD5 /* FRAMEBUFFER_COMPLETE */ ? bound.salonAttached : undefined;
    return status;
  }
};
SalonWebGlTargets.emscripten_glFramebufferTexture2D = SalonWebGlTargets.glFramebufferTexture2D;
SalonWebGlTargets.emscripten_glCheckFramebufferStatus = SalonWebGlTargets.glCheckFramebufferStatus;
mergeInto(LibraryManager.library, SalonWebGlTargets);
