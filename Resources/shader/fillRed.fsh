// The texture's shape filled with red, its alpha kept: a preview unit about to lose HP.
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
  float alpha = texture2D(u_texture, v_texCoord).a;
  gl_FragColor = v_color * vec4(alpha, 0.0, 0.0, alpha);
}
