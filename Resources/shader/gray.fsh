// Luminance of the texture colour, times the vertex colour: greyed cards and panels.
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
  vec4 color = texture2D(u_texture, v_texCoord);
  float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
  gl_FragColor = v_color * vec4(grey, grey, grey, color.a);
}
