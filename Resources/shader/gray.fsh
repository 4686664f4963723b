// The luminance of the texture colour, tinted by the vertex colour; alpha is kept.
precision mediump float;
varying lowp vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
  vec4 texel = texture2D(u_texture, v_texCoord);
  float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
  gl_FragColor = v_color * vec4(grey, grey, grey, texel.a);
}
